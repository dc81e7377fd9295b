// Small operations on texts that every part of the program uses.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

namespace virlo {

// True for the bytes that trimming and the skipping of leading white space
// treat as blank: 1 to 32 (blank and the control characters).
inline bool is_blank_or_control(char c) {
  auto byte = static_cast<unsigned char>(c);
  return byte >= 1 && byte <= 32;
}

// True for a blank or a tab: the white space within a line.
inline bool is_blank_or_tab(char c) { return c == ' ' || c == '\t'; }

// `text` without its trailing blanks and control characters (1 to 32); bytes
// from 127 up are ordinary characters.
inline std::string_view trim_right(std::string_view text) {
  std::size_t length = text.size();
  while (length > 0 && is_blank_or_control(text[length - 1])) --length;
  return text.substr(0, length);
}

// The same, cutting them off `text` itself.
void trim_right_in_place(std::string& text);

// The text without its leading blanks and control characters (1 to 32).
inline std::string_view skip_leading_blanks(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && is_blank_or_control(text[start])) ++start;
  return text.substr(start);
}

// Whether the `length` bytes at `p` are all blanks.
inline bool all_blanks(const char* p, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i) {
    if (p[i] != ' ') return false;
  }
  return true;
}

// Whether `line` begins with `tag`, byte for byte. Most lines of a file list
// begin with no tag at all, so the first byte decides quickly.
inline bool begins_with(std::string_view line, std::string_view tag) {
  return line.size() >= tag.size() && (tag.empty() || line[0] == tag[0]) &&
         line.substr(0, tag.size()) == tag;
}

// `c`, a letter from "a" to "z" made a capital; any other byte as it is.
inline char upper_ascii(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The length of the first word of `line`: the bytes before its first blank
// or control character.
inline std::size_t first_word_length(std::string_view line) {
  std::size_t length = 0;
  while (length < line.size() && !is_blank_or_control(line[length])) ++length;
  return length;
}

// The number of blanks `line` begins with.
inline std::size_t leading_blanks(std::string_view line) {
  std::size_t count = 0;
  while (count < line.size() && line[count] == ' ') ++count;
  return count;
}

// `line` without the line feeds and carriage returns at its end.
inline std::string_view without_line_end(std::string_view line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  return line;
}

// The one comparison of area and group names: byte by byte, "a" to "z" taken
// as "A" to "Z"; at the first difference gives the difference of the two
// bytes as signed 8-bit values (so bytes from 0x80 up order before the end of
// a text and before ASCII), or 0 when the texts are equal.
int compare_nocase(std::string_view a, std::string_view b);

// Appends the text of each part: strings as they are, integers in decimal.
inline void append_text(std::string& out, std::string_view part) { out.append(part); }
template <typename Int>
requires std::is_integral_v<Int>
void append_text(std::string& out, Int value) {
  char digits[24];
  int length = std::snprintf(digits, sizeof digits, "%lld", static_cast<long long>(value));
  out.append(digits, static_cast<std::size_t>(length));
}

// Builds a text from its parts; never interprets any of them as a format.
template <typename... Parts>
std::string concat(const Parts&... parts) {
  std::string out;
  (append_text(out, parts), ...);
  return out;
}

// `value` with groups of three digits separated by commas: 1,745.
std::string with_commas(long long value);

// `text` between double quotes, each byte appended by `show(byte, out)`, so
// that the caller decides how a byte its reader cannot take is shown. Once
// the quotation holds more than `shown_max` bytes, "..." stands for the rest.
template <typename ShowByte>
std::string quoted(std::string_view text, ShowByte show,
                   std::size_t shown_max = std::string::npos) {
  std::string out = "\"";
  for (char c : text) {
    if (out.size() > shown_max) {
      out += "...";
      break;
    }
    show(c, out);
  }
  out += '"';
  return out;
}

// `text` between double quotes, control characters shown as \t, \r or \xNN,
// so that a message stays on one line and shows what the file holds.
std::string in_quotes(std::string_view text);

// `text` as a shell wildcard that matches it literally: "*", "?", "[" and
// "\\" are quoted with a backslash.
std::string literal_pattern(std::string_view text);

}  // namespace virlo
