/*
 * Trims, groups digits, compares and quotes texts, each function working on its arguments alone
 * and keeping no state.
 */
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

void trim_right_in_place(std::string& text) {
  text.resize(trim_right(std::string_view(text)).size());
}

std::string with_commas(long long value) {
  std::string digits = concat(value < 0 ? -value : value);
  std::string text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the digits left are a multiple of three: 1745 has three left at i = 1,
    // giving 1,745. The test of i keeps 123456 from starting with one.
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return value < 0 ? "-" + text : text;
}

int compare_nocase(std::string_view a, std::string_view b) {
  // Bytes that are equal need no folding: most names share a long start.
  std::size_t same = 0;
  const std::size_t shorter = a.size() < b.size() ? a.size() : b.size();
  while (same < shorter && a[same] == b[same]) ++same;
  std::size_t length = a.size() > b.size() ? a.size() : b.size();
  // Runs up to the longer length, where upper_byte gives 0 for a text that has ended: "ab" against
  // "ABC" gives 0 - 67 at i = 2, so the shorter comes first.
  for (std::size_t i = same; i <= length; ++i) {
    int difference = upper_byte(a, i) - upper_byte(b, i);
    if (difference != 0) return difference;
  }
  return 0;
}

std::string in_quotes(std::string_view text) {
  return quoted(text, [](char c, std::string& out) {
    // Unsigned, since bytes from 0x80 up would be negative where char is signed and pass for
    // control characters below.
    auto byte = static_cast<unsigned char>(c);
    if (c == '\t') {
      out += "\\t";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else if (byte < 0x20 || byte == 0x7F) {
      static constexpr char digits[] = "0123456789ABCDEF";
      // Always two digits: byte 0x1B becomes \x1B.
      out += "\\x";
      out += digits[byte >> 4];
      out += digits[byte & 0xF];
    } else {
      out += c;
    }
  });
}

std::string literal_pattern(std::string_view text) {
  std::string pattern;
  for (char c : text) {
    // A "]" needs no backslash, as the "[" that would open its set is already quoted: "a[1]"
    // becomes "a\[1]".
    if (c == '*' || c == '?' || c == '[' || c == '\\') pattern += '\\';
    pattern += c;
  }
  return pattern;
}

}  // namespace virlo
