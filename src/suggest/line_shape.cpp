#include "suggest/line_shape.h"

#include <array>

#include "base/text.h"

namespace virlo {
namespace {

constexpr std::size_t tab_stop = 8;

// The longest first word taken for a file name; longer words are text.
constexpr std::size_t file_name_max = 64;

// The bytes of file names, and of names in capitals; a table, since every
// line of a list is looked at.
enum : unsigned char { in_name = 1, in_capital_name = 2, begins_name = 4 };

constexpr std::array<unsigned char, 256> name_bytes = [] {
  std::array<unsigned char, 256> table{};
  auto mark = [&](std::string_view bytes, unsigned char kind) {
    for (char c : bytes) table[static_cast<unsigned char>(c)] |= kind;
  };
  constexpr std::string_view capitals = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  constexpr std::string_view small = "abcdefghijklmnopqrstuvwxyz";
  constexpr std::string_view digits = "0123456789";
  for (std::string_view letters : {capitals, small, digits}) {
    mark(letters, in_name | begins_name);
  }
  mark("._-!#$%&'()@^{}~+=,[]", in_name);
  mark("_$!#&@~", begins_name);
  // A name that has no extension is taken for a file only in capitals, and
  // only when the line holds a number too (its size or date); a word of
  // capitals alone is often a heading.
  mark(capitals, in_capital_name);
  mark(digits, in_capital_name);
  mark("_-$!#&@~", in_capital_name);
  return table;
}();

unsigned char name_byte_kind(char c) { return name_bytes[static_cast<unsigned char>(c)]; }

}  // namespace

void show_line(std::string_view line, shown_line& shown) {
  std::size_t length = 0;
  shown.had_tab = false;
  for (char c : trim_right(line)) {
    if (c == '\t') {
      shown.had_tab = true;
      const std::size_t next_stop = (length / tab_stop + 1) * tab_stop;
      while (length < next_stop) shown.text[length++] = ' ';
    } else {
      shown.text[length++] = c;
    }
  }
  shown.length = length;
}

bool looks_like_file_entry(std::string_view line) {
  const std::size_t name_length = first_word_length(line);
  if (name_length == 0 || name_length > file_name_max) return false;
  std::string_view name = line.substr(0, name_length);
  // A dot file (".PROFILE") is a name like any other after its dot.
  if (name[0] == '.' && name.size() >= 2) name.remove_prefix(1);
  if (!(name_byte_kind(name[0]) & begins_name)) return false;
  bool has_letter_or_digit = false;
  bool capitals_only = true;
  for (char c : name) {
    const unsigned char kind = name_byte_kind(c);
    if (!(kind & in_name)) return false;
    has_letter_or_digit = has_letter_or_digit || is_alnum_byte(c);
    capitals_only = capitals_only && (kind & in_capital_name);
  }
  if (!has_letter_or_digit) return false;

  // More text must follow, after blanks or TABs.
  std::string_view rest = line.substr(name_length);
  if (rest.empty() || !is_blank_or_tab(rest[0])) return false;
  rest = trim_right(rest);
  std::size_t text_start = 0;
  while (text_start < rest.size() && is_blank_or_tab(rest[text_start])) ++text_start;
  if (text_start == rest.size()) return false;

  // A name set apart from its text by a TAB, as in lists typed with TAB
  // stops, is a file name in any letter case.
  if (rest[0] == '\t' && name.size() >= 2) return true;
  // An extension of 1 to 4 letters or digits after a dot that is not the
  // first character.
  const std::size_t dot = name.rfind('.');
  if (dot != std::string_view::npos && dot > 0 && name.size() - dot - 1 >= 1 &&
      name.size() - dot - 1 <= 4) {
    bool extension = true;
    for (char c : name.substr(dot + 1)) extension = extension && is_alnum_byte(c);
    if (extension) return true;
  }
  if (!capitals_only || name.size() < 2) return false;
  // A size or a date: a word of digits and "-/.,:" with two digits or more.
  std::size_t digits = 0;
  bool number = true;
  for (std::size_t i = text_start; i <= rest.size(); ++i) {
    const char c = i < rest.size() ? rest[i] : ' ';
    if (is_blank_or_tab(c)) {
      if (number && digits >= 2) return true;
      digits = 0;
      number = true;
    } else if (c >= '0' && c <= '9') {
      ++digits;
    } else if (c != '-' && c != '/' && c != '.' && c != ',' && c != ':') {
      number = false;
    }
  }
  return false;
}

bool looks_like_indented_entry(std::string_view line, std::size_t indent) {
  if (indent == 0) return looks_like_file_entry(line);
  return leading_blanks(line) == indent && looks_like_file_entry(line.substr(indent));
}

std::size_t text_column_after_name(std::string_view line) {
  constexpr std::size_t word_max = 32;
  const std::size_t length = first_word_length(line);
  if (length < 2 || length > word_max || !is_alnum_byte(line[0])) return 0;
  for (char c : line.substr(0, length)) {
    if (!(name_byte_kind(c) & in_name)) return 0;
  }
  std::size_t text = length;
  while (text < line.size() && line[text] == ' ') ++text;
  if (text < length + 2 || text >= line.size() || is_blank_or_control(line[text])) return 0;
  return text + 1;
}

std::size_t framed_name_end(std::string_view line) {
  constexpr std::size_t frame_end_max = 24;
  if (line.empty() || !is_mark_byte(line[0]) || line[0] == '-' || line[0] == '=') return 0;
  const std::size_t close = line.find(line[0], 1);
  if (close == std::string_view::npos || close + 1 > frame_end_max || close < 4) return 0;
  // The name without its blanks: "SAMPLE  .ZIP" is SAMPLE.ZIP.
  char name[frame_end_max];
  std::size_t length = 0;
  for (char c : line.substr(1, close - 1)) {
    if (c != ' ') name[length++] = c;
  }
  name[length] = '\0';
  const std::string_view packed(name, length);
  const std::size_t dot = packed.rfind('.');
  if (dot == std::string_view::npos || dot == 0 || packed.size() - dot - 1 < 1 ||
      packed.size() - dot - 1 > 4) {
    return 0;
  }
  for (std::size_t i = 0; i < packed.size(); ++i) {
    if (i != dot && !(name_byte_kind(packed[i]) & in_name)) return 0;
  }
  return close + 1;
}

bool looks_like_entry(std::string_view line, const entry_shape& shape) {
  if (looks_like_indented_entry(line, shape.indent)) return true;
  if (shape.frame_column != 0) return framed_name_end(line) == shape.frame_column;
  return shape.text_column > shape.indent && leading_blanks(line) == shape.indent &&
         shape.indent + text_column_after_name(line.substr(shape.indent)) == shape.text_column;
}

std::string_view line_key(std::string_view line) {
  constexpr std::size_t marks_max = 4;
  // A key is a header tag, which must fit a line of the configuration.
  constexpr std::size_t key_max = 64;
  line = line.substr(0, key_max);
  const std::size_t start = leading_blanks(line);
  if (start >= line.size()) return {};
  const char first = line[start];
  std::size_t end = start;
  if ((first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z')) {
    while (end < line.size() &&
           ((line[end] >= 'a' && line[end] <= 'z') || (line[end] >= 'A' && line[end] <= 'Z'))) {
      ++end;
    }
    return line.substr(0, end);
  }
  if (!is_mark_byte(first)) return {};
  // One mark, then a run of one mark (the same or another: a frame corner
  // and its edge).
  end = start + 1;
  if (end < line.size() && is_mark_byte(line[end])) {
    const char edge = line[end];
    while (end < line.size() && line[end] == edge && end - start < marks_max) ++end;
  }
  return line.substr(0, end);
}

std::string numbers_as_wildcards(std::string_view line) {
  std::string pattern;
  bool in_number = false;
  for (char c : trim_right(line)) {
    if (c >= '0' && c <= '9') {
      if (!in_number) pattern += '*';
      in_number = true;
      continue;
    }
    in_number = false;
    if (c == '*' || c == '?' || c == '[') {
      pattern += '[';
      pattern += c;
      pattern += ']';
    } else if (c == '\\') {
      pattern += "\\\\";
    } else {
      pattern += c;
    }
  }
  return pattern;
}

}  // namespace virlo
