// The rules by which the lines of a file list are told apart. The scan, the
// document writers and any other reader of a list ask these, and nothing
// else, what a line is.
//
// A line is one piece of at most 255 bytes as the file list is read, its
// line end included. Columns count from 1: column c is the c-th byte of the
// line as read, and a line has a column c only if it is at least c bytes long.
#pragma once

#include <array>
#include <cstring>
#include <optional>
#include <string_view>

#include "base/text.h"
#include "io/line_reader.h"
#include "model/list_layout.h"

namespace virlo {

// Column 13 of a file entry line holds a blank: the file name has 12 columns.
inline constexpr std::size_t name_column_end = 13;

// The line begins an area.
inline bool is_header(std::string_view line, const list_layout& layout) {
  return begins_with(line, layout.header_tag);
}

// The line begins the trailer; never so when the list has no trailer tag.
inline bool is_trailer(std::string_view line, const list_layout& layout) {
  return !layout.trailer_tag.empty() && begins_with(line, layout.trailer_tag);
}

// A file entry line: column 1 neither a blank nor a line feed, a blank in
// column 13 and a blank just before the description column.
inline bool is_file_entry(std::string_view line, const list_layout& layout) {
  const auto column = static_cast<std::size_t>(layout.description_column);
  return !line.empty() && line[0] != ' ' && line[0] != '\n' && line.size() >= name_column_end &&
         line[name_column_end - 1] == ' ' && line.size() >= column - 1 && line[column - 2] == ' ';
}

// A line as long as any line can be, of blanks only.
inline constexpr auto blank_line = [] {
  std::array<char, line_piece_max> blanks{};
  blanks.fill(' ');
  return blanks;
}();

// A continuation line (only after a file entry or another continuation):
// blanks up to three columns before the description column.
inline bool is_continuation(std::string_view line, const list_layout& layout) {
  // A prefix longer than any line opens none, whatever the column is.
  const std::size_t prefix = static_cast<std::size_t>(layout.description_column) - 3;
  return line.size() >= prefix && std::memcmp(line.data(), blank_line.data(), prefix) == 0;
}

// The term of a file entry, given its line trimmed at its end: the line up
// to two columns before the description column.
inline std::string_view term_of(std::string_view trimmed_entry, const list_layout& layout) {
  return trimmed_entry.substr(0, static_cast<std::size_t>(layout.description_column) - 2);
}

// The first part of a file entry's description, given its line trimmed at
// its end: from the description column on; empty for a shorter line.
inline std::string_view description_of(std::string_view trimmed_entry, const list_layout& layout) {
  const auto column = static_cast<std::size_t>(layout.description_column);
  return trimmed_entry.size() >= column ? trimmed_entry.substr(column - 1) : std::string_view();
}

// What a continuation line adds to a description: its text from the
// description column on, without leading blanks and control characters
// (its line end stays); empty for a line that ends before that column.
inline std::string_view continuation_text(std::string_view line, const list_layout& layout) {
  const auto column = static_cast<std::size_t>(layout.description_column);
  return line.size() >= column ? skip_leading_blanks(line.substr(column - 1)) : std::string_view();
}

// The area name in an area's name line: what follows the first occurrence
// of the name tag, at most `name_len` bytes, without surrounding blanks and
// control characters, cut to the longest name the program keeps. Nothing
// when the line does not hold the name tag.
std::optional<std::string_view> area_name_in(std::string_view name_line, const list_layout& layout);

}  // namespace virlo
