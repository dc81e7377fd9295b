// Cutting trailing blanks and control characters off a text.
#pragma once

#include <string>
#include <string_view>

namespace virlo {

// True for the bytes that trimming and the skipping of leading white space
// treat as blank: 1 to 32 (blank and the control characters).
inline bool is_blank_or_control(char c) {
  auto byte = static_cast<unsigned char>(c);
  return byte >= 1 && byte <= 32;
}

// Removes trailing blanks and control characters (1 to 32); bytes from 127
// up are ordinary characters. Never fails.
std::string& trim_right(std::string& text);
std::string_view trim_right(std::string_view text);

// The text without its leading blanks and control characters (1 to 32).
std::string_view skip_leading_blanks(std::string_view text);

}  // namespace virlo
