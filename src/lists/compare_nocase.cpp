#include "lists/compare_nocase.h"

namespace virlo {
namespace {

int mapped(std::string_view text, std::size_t i) {
  if (i >= text.size()) return 0;  // the end of a text counts as a zero byte
  char c = text[i];
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return static_cast<signed char>(c);
}

}  // namespace

int compare_nocase(std::string_view a, std::string_view b) {
  std::size_t length = a.size() > b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i <= length; ++i) {
    int difference = mapped(a, i) - mapped(b, i);
    if (difference != 0) return difference;
  }
  return 0;
}

}  // namespace virlo
