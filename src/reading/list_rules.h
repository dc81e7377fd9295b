// The rules by which the lines of a file list are told apart. The scan, the
// document writers and any other reader of a list ask these, and nothing
// else, what a line is.
//
// A line is one piece of at most 255 bytes as the file list is read, its
// line end included. Columns count from 1: column c is the c-th byte of the
// line as read, and a line has a column c only if it is at least c bytes long.
#pragma once

#include <cstring>
#include <optional>
#include <span>
#include <string_view>

#include "base/text.h"
#include "io/line_reader.h"
#include "model/list_layout.h"

namespace virlo {

// The column that holds a blank in a file entry line, just after the file
// name: 13, or the file name width plus 1.
inline std::size_t name_blank_column(const list_layout& layout) {
  return static_cast<std::size_t>(layout.file_name_width.value_or(classic_file_name_width)) + 1;
}

// The widest file name field that a description column leaves room for:
// after the name come its blank and, just before the description column,
// one more, so the field ends three columns before the description column.
constexpr std::int32_t widest_file_name_width(std::int32_t description_column) {
  return description_column - 3;
}
inline std::int32_t widest_file_name_width(const list_layout& layout) {
  return widest_file_name_width(layout.description_column);
}

// How many blanks open a continuation line where the layout sets no
// continuation indent: as many as the columns before the widest name field
// ends, so that no file entry opens with them.
constexpr std::int32_t classic_continuation_prefix(std::int32_t description_column) {
  return widest_file_name_width(description_column);
}

// How many blanks open a continuation line: the classic prefix, or the
// continuation indent.
inline std::size_t continuation_prefix(const list_layout& layout) {
  return static_cast<std::size_t>(
      layout.continuation_indent.value_or(classic_continuation_prefix(layout.description_column)));
}

// The column from which a continuation line's text is taken: the
// description column, or the one after the continuation indent.
inline std::size_t continuation_text_column(const list_layout& layout) {
  return layout.continuation_indent ? static_cast<std::size_t>(*layout.continuation_indent) + 1
                                    : static_cast<std::size_t>(layout.description_column);
}

// A name length that takes the whole rest of any name line, as a line is
// read in pieces of at most this many bytes.
inline constexpr std::int32_t whole_line_name_len = static_cast<std::int32_t>(line_piece_max);

// The column where the file name of a file entry begins: 1, or the file
// name column; the columns before it are blanks.
inline std::size_t file_name_column(const list_layout& layout) {
  return static_cast<std::size_t>(layout.file_name_column.value_or(1));
}

// Whether `trimmed_line` matches the shell wildcard `pattern` as a whole,
// as SKIP and HEADERPATTERN are matched.
bool matches_as_a_whole(const std::string& pattern, std::string_view trimmed_line);

// Whether `line`, without its trailing blanks and control characters,
// matches the header pattern as a whole.
bool matches_header_pattern(std::string_view line, const list_layout& layout);

// The line begins an area: it begins with the header tag and, when the
// layout has a header pattern, matches it.
inline bool is_header(std::string_view line, const list_layout& layout) {
  return begins_with(line, layout.header_tag) &&
         (!layout.header_pattern || matches_header_pattern(line, layout));
}

// The byte that every header line begins with, where the layout tells: the
// first of the header tag, or of a header pattern that begins with a plain
// character. Nothing when a header line may begin with any byte.
std::optional<char> header_first_byte(const list_layout& layout);

// Whether an area that has the name of the area right before it goes on
// with that area.
bool merges_areas(const list_layout& layout);

// Whether the entries carry their sizes ("SIZES = yes").
bool reads_sizes(const list_layout& layout);

// Whether the list is read as printed in pages: where the configuration
// gives a SKIP pattern or "MERGEAREAS = yes". Its page breaks are then
// nothing, and so are the lines that SKIP leaves out, in the head and the
// trailer too; a description goes on across them.
inline bool reads_pages(const list_layout& layout) {
  return !layout.skip_patterns.empty() || merges_areas(layout);
}

// A page break: a line that holds a form feed and nothing else but blanks,
// control characters and its line end.
inline bool is_page_break(std::string_view line) {
  return trim_right(line).empty() && line.find('\f') != std::string_view::npos;
}

// The line begins the trailer; never so when the list has no trailer tag.
inline bool is_trailer(std::string_view line, const list_layout& layout) {
  return !layout.trailer_tag.empty() && begins_with(line, layout.trailer_tag);
}

// A file entry line: blanks before the file name column, that column
// neither a blank nor a line feed, a blank just after the file name and a
// blank just before the description column.
inline bool is_file_entry(std::string_view line, const list_layout& layout) {
  const auto column = static_cast<std::size_t>(layout.description_column);
  const std::size_t name_end = name_blank_column(layout);
  const std::size_t first = file_name_column(layout);
  return line.size() >= first && line[first - 1] != ' ' && line[first - 1] != '\n' &&
         all_blanks(line.data(), first - 1) && line.size() >= name_end &&
         line[name_end - 1] == ' ' && line.size() >= column - 1 && line[column - 2] == ' ';
}

// A continuation line (only after a file entry or another continuation):
// it opens with the continuation prefix of blanks.
inline bool is_continuation(std::string_view line, const list_layout& layout) {
  // A prefix longer than any line opens none, whatever the column is.
  const std::size_t prefix = continuation_prefix(layout);
  return line.size() >= prefix && all_blanks(line.data(), prefix);
}

// The term of a file entry, given its line trimmed at its end: the line from
// the file name column up to two columns before the description column.
inline std::string_view term_of(std::string_view trimmed_entry, const list_layout& layout) {
  const std::size_t first = file_name_column(layout);
  return trimmed_entry.substr(first - 1,
                              static_cast<std::size_t>(layout.description_column) - 1 - first);
}

// The file name in the term of a file entry: the name field, without the
// blanks after the name.
inline std::string_view file_name_of_term(std::string_view term, const list_layout& layout) {
  return trim_right(term.substr(0, name_blank_column(layout) - file_name_column(layout)));
}

// The first part of a file entry's description, given its line trimmed at
// its end: from the description column on; empty for a shorter line.
inline std::string_view description_of(std::string_view trimmed_entry, const list_layout& layout) {
  const auto column = static_cast<std::size_t>(layout.description_column);
  return trimmed_entry.size() >= column ? trimmed_entry.substr(column - 1) : std::string_view();
}

// What a continuation line adds to a description: its text from its text
// column on, without leading blanks and control characters (its line end
// stays); empty for a line that ends before that column.
inline std::string_view continuation_text(std::string_view line, const list_layout& layout) {
  const std::size_t column = continuation_text_column(layout);
  return line.size() >= column ? skip_leading_blanks(line.substr(column - 1)) : std::string_view();
}

// The column where the first word from the file name column on ends: the
// last column of the file name of a file entry. 0 when a column before the
// file name column is no blank.
std::size_t name_end_column(std::string_view line, const list_layout& layout);

// The last column of the first word of `line` (name_end_column), when the
// line is no file entry but would be one with a file name field that ends
// there: wider than the field of `layout`, and leaving room before the
// description column. 0 for any other line.
std::size_t wider_name_length(std::string_view line, const list_layout& layout);

// The width of the file name field that names of the lengths counted in
// `name_lengths` (by length, up to line_piece_max) need: as wide as all of
// them but one in a hundred, and never narrower than `narrowest`. The one
// rule by which both the checker and the suggestion widen the field.
std::size_t name_width_needed(std::span<const std::int64_t> name_lengths, std::size_t narrowest);

// The first SKIP pattern that an other line matches as a whole, given its
// text trimmed at its end; nothing when it matches none.
std::optional<std::size_t> skip_pattern_of(std::string_view trimmed_line,
                                           const list_layout& layout);

// Where the name begins in an area's name line: just after the first
// occurrence of the name tag, or at its start when there is no name tag.
// Nothing when the line does not hold the name tag.
std::optional<std::size_t> name_start_in(std::string_view name_line, const list_layout& layout);

// The area name in an area's name line: what follows the first occurrence
// of the name tag, at most `name_len` bytes and, with a name end, only what
// stands before its first occurrence there; without surrounding blanks and
// control characters, cut to the longest name the program keeps. Nothing
// when the line does not hold the name tag.
std::optional<std::string_view> area_name_in(std::string_view name_line, const list_layout& layout);

}  // namespace virlo
