/*
 * Cuts by scanning from one end to the first byte that is_blank_or_control rejects, so an
 * all-blank text comes out empty.
 */
#include "text/trim.h"

namespace virlo {

std::string_view trim_right(std::string_view text) {
  std::size_t length = text.size();
  while (length > 0 && is_blank_or_control(text[length - 1])) --length;
  return text.substr(0, length);
}

// Resizes to the view overload's length, so nothing is copied.
std::string& trim_right(std::string& text) {
  text.resize(trim_right(std::string_view(text)).size());
  return text;
}

std::string_view skip_leading_blanks(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && is_blank_or_control(text[start])) ++start;
  return text.substr(start);
}

}  // namespace virlo
