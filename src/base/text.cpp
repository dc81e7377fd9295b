#include "base/text.h"

namespace virlo {
namespace {

int upper_byte(std::string_view text, std::size_t i) {
  if (i >= text.size()) return 0;  // the end of a text counts as a zero byte
  char c = text[i];
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return static_cast<signed char>(c);
}

}  // namespace

std::string_view trim_right(std::string_view text) {
  std::size_t length = text.size();
  while (length > 0 && is_blank_or_control(text[length - 1])) --length;
  return text.substr(0, length);
}

void trim_right_in_place(std::string& text) {
  text.resize(trim_right(std::string_view(text)).size());
}

std::string_view skip_leading_blanks(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && is_blank_or_control(text[start])) ++start;
  return text.substr(start);
}

int compare_nocase(std::string_view a, std::string_view b) {
  std::size_t length = a.size() > b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i <= length; ++i) {
    int difference = upper_byte(a, i) - upper_byte(b, i);
    if (difference != 0) return difference;
  }
  return 0;
}

}  // namespace virlo
