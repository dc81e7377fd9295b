// What a single line of a file list looks like, before any configuration
// says how the list is laid out: whether it looks like a file entry, where
// its words begin on the screen, with which text it begins.
//
// These are guesses from the shape of one line; the analysis that uses them
// checks every conclusion against the whole list with the reading core.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "base/text.h"
#include "io/line_reader.h"

namespace virlo {

// Columns as a screen shows them, with TABs expanded to stops every 8
// columns; a line of 255 bytes shows in at most this many.
inline constexpr std::size_t shown_columns_max = line_piece_max * 8;

// A line as it shows on the screen: `text` holds `length` bytes, TABs
// replaced by blanks up to the next stop, line end and trailing blanks cut.
struct shown_line {
  std::array<char, shown_columns_max> text;
  std::size_t length = 0;
  bool had_tab = false;
};

// Fills `shown` with `line` as it shows on the screen.
void show_line(std::string_view line, shown_line& shown);

// Whether a line looks like a file entry: a file name from column 1 (a name
// with an extension, one of capitals and digits followed somewhere by a
// number, or any name with a TAB right after it), then blanks or TABs and
// more text.
bool looks_like_file_entry(std::string_view line);

// The same for a list whose entries are indented: the line begins with
// exactly `indent` blanks, then looks like a file entry.
bool looks_like_indented_entry(std::string_view line, std::size_t indent);

// Where the text after a line's first word begins, from 1, when the word is
// a name (of the bytes of file names, 2 to 32 of them, beginning with a
// letter or digit) and two blanks or more follow it; 0 otherwise. In
// catalogues of programs the names are plain words ("Berserk", "Toga-1001a")
// padded to the column of their descriptions.
std::size_t text_column_after_name(std::string_view line);

// The column (from 1) of the frame that closes a file name in the row of a
// box-drawn table ("║SAMPLE  .ZIP║  12k║..." gives 14): the line begins
// with a frame mark, the same mark stands again within 24 columns, and what
// stands between is a file name with an extension, blanks inside it
// dropped. 0 for any other line.
std::size_t framed_name_end(std::string_view line);

// How the file lines of a list look, as found in a sample of it: after
// `indent` blanks a file name, or, where `text_column` is not 0, any name
// whose text begins in that column, or, where `frame_column` is not 0, a
// file name in a frame that closes in that column.
struct entry_shape {
  std::size_t indent = 0;
  std::size_t text_column = 0;
  std::size_t frame_column = 0;
};

bool looks_like_entry(std::string_view line, const entry_shape& shape);

// The text a header line would be recognised by: its leading blanks and
// then its first word of letters, or a run of the same mark ("====", "---"),
// or a frame corner with the edge after it ("+---"); at most 4 marks, and
// at most 64 bytes in all. Empty for a line that begins with a digit, a
// control byte or nothing at all.
std::string_view line_key(std::string_view line);

// Whether the byte is a letter or digit of ASCII.
inline bool is_alnum_byte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Whether the byte is a mark: neither a letter, a digit, a blank nor a
// control byte (bytes from 128 up, such as frame characters, are marks).
inline bool is_mark_byte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte > 32 && byte != 127 && !is_alnum_byte(c);
}

// Whether the byte is one of the marks that plain text draws its rules and
// frames with: "-----", "=====", "*****", "#####", "~~~~~", "_____", "+++++".
inline bool is_rule_mark(char c) {
  return std::string_view("-=*#~_+").find(c) != std::string_view::npos;
}

// Whether a configuration file can hold the byte inside a value or a
// comment: not a line end, a carriage return (the reader drops them), a
// Ctrl-Z (it ends the file) or another control byte but the TAB.
inline bool fits_configuration(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte == '\t' || (byte >= 32 && byte != 127);
}

// Whether a bracket of a pattern ("[!G]") holds the byte as itself and a
// configuration can hold it: no blank, control byte, bracket, "!", "^",
// backslash or "-".
inline bool fits_pattern_bracket(char c) {
  return c != ' ' && c != '\t' && fits_configuration(c) &&
         std::string_view("[]!^\\-").find(c) == std::string_view::npos;
}

// `line` as a SKIP pattern that matches it and the lines that differ from it
// only in their numbers: every run of digits becomes "*", and the wildcard
// characters of the text are quoted. Trailing blanks are cut.
std::string numbers_as_wildcards(std::string_view line);

}  // namespace virlo
