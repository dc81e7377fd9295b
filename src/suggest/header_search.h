// Which lines begin the areas of a list: the header tag, the line with the
// area's name and the tag before it, and the line where the files begin.
//
// Every line in the stretches between blocks of file lines may begin an
// area. The lines that begin alike are candidates; each is tried on the
// sample by the rules of the reading core (which lines it takes for headers,
// which name each gets, where its entries begin and end), and the one whose
// areas hold the most file lines wins. The whole list is read with the
// winner afterwards; this only ranks.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "suggest/list_sample.h"

namespace virlo {

// How the name tag was found.
enum class name_tag_kind {
  none,    // the name begins in column 1, after blanks
  label,   // the text that all name lines begin with, up to a mark and a blank
  number,  // the mark after an area number ("Library 12. Name")
};

// The pattern of header lines that begin with blanks, however many: names
// centred on lines of their own.
inline constexpr std::string_view centred_names_pattern = " *";

// Header lines of a layout kept to show where its areas begin.
inline constexpr std::size_t header_lines_kept = 3;

// A layout that reads the sample nearly as well as the one chosen, with
// other header lines.
struct header_rival {
  std::string header_tag;
  std::optional<std::string> header_pattern;
  std::int32_t name_line = 0;
  std::int64_t areas = 0;                  // areas in the sample
  std::vector<std::int64_t> header_lines;  // the first few, physical lines
};

struct header_choice {
  std::string header_tag;
  std::optional<std::string> header_pattern;  // with it, a header also matches this
  std::int32_t name_line = 0;
  // The pattern takes rules of two marks, such as "-----" and "=====".
  bool rules_of_two_marks = false;
  // The pattern takes bare names on lines of their own, told from file
  // lines by the column where those have the blank after the name: its
  // number; 0 for other layouts.
  std::size_t bare_names_blank = 0;
  // Bare names that the pattern cannot tell from file lines (too short to
  // reach that column, or with a blank there), in the sample: they stay
  // lines inside the areas. How many, and the first of them.
  std::int64_t short_bare_names = 0;
  std::int64_t first_short_bare_name = 0;
  std::string first_short_bare_name_text;
  // It was chosen over a layout that reads the files alike but leaves one
  // area holding most lines of the list: that layout's areas.
  std::int64_t swallowing_areas = 0;
  std::string name_tag;
  name_tag_kind tag_kind = name_tag_kind::none;
  // A name tag that every header line holds, for when a later name line
  // lacks the one above: the header tag itself, or none.
  std::string plain_name_tag;
  std::int32_t files_line = 0;
  // The smallest files line that reads the sample as well: a list that ends
  // too soon after its last header may take one down to it.
  std::int32_t files_line_min = 0;

  // What the sample showed with it.
  std::int64_t covered = 0;                // file lines among the entries of its areas
  std::int64_t file_lines = 0;             // file lines in the sample
  std::int64_t areas = 0;                  // areas in the sample
  std::vector<std::int64_t> header_lines;  // the first few, physical lines

  // Layouts that make another number of areas from other header lines, rate
  // as well on names and
  // on areas without files, and read nearly as many file lines.
  std::vector<header_rival> rivals;
};

// Finds the header in `sample`: `file_like` marks the lines that look like
// file entries and are laid out like them, the lines whose areas should
// hold; `in_block` marks these and the other lines read as file entries,
// which no header stands among. Nothing when no line between the blocks of
// file lines can begin an area.
// `name_blank` is the column where every file line has the blank after its
// name field (13 for the usual field of 12); 0 where the names are
// indented, framed or plain words.
std::optional<header_choice> find_header(const list_sample& sample,
                                         const std::vector<char>& file_like,
                                         const std::vector<char>& in_block, std::size_t name_blank);

}  // namespace virlo
