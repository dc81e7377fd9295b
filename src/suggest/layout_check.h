// Reads a whole file list with a layout, as the program itself would: the
// first pass finds the areas, the second reads each area's entries. What
// it finds tells whether the layout fits, and gives the figures that the
// suggested configuration explains itself with.
//
// Memory stays bounded: at most 999 areas are kept, with their name lines,
// and a bounded table of the other lines that recur among the areas.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/errors.h"
#include "io/file_list.h"
#include "model/areas.h"
#include "model/list_layout.h"
#include "suggest/line_shape.h"

namespace virlo {

struct area_check {
  std::string name;
  area_entry entry;                   // its header line
  std::string name_line_text;         // its name line as read, without its line end
  std::int64_t entries = 0;           // file entries
  std::int64_t file_like_others = 0;  // other lines that look like file entries
  // The physical line of the first line that looks like a file entry,
  // whether read as one or not; 0: none. Lines of a box that happen to
  // have blanks in the right columns are read as file entries but do not
  // count here.
  std::int64_t first_file_line = 0;

  bool has_files() const { return first_file_line != 0; }
};

// An other line that recurs among the areas, as a SKIP pattern.
struct recurring_line {
  std::string pattern;
  std::string example;     // the first line it matched
  std::int64_t line = 0;   // its physical line
  std::int64_t areas = 0;  // areas with files that hold it
  std::int64_t count = 0;  // lines it matched in areas
  // The greatest number of lines that every distance from one of its lines
  // to the next is a multiple of: for the page lines of a printed list,
  // the length of a page (some pages may lack the line).
  std::int64_t interval = 0;
  std::int64_t last_line = 0;  // the physical line it matched last
  bool file_like = false;      // the lines look like file lines
};

struct layout_check {
  // The fault in the list's content that would stop the program (3 or 50).
  std::optional<run_error> failure;
  bool too_many_areas = false;  // the program would stop at the 1000th area
  std::vector<area_check> areas;
  std::int64_t empty_names = 0;          // header lines whose name came out empty
  std::optional<line_position> trailer;  // where the trailer was met

  // Among the entries of all areas.
  std::int64_t entries = 0;
  std::int64_t continuations = 0;
  std::int64_t others = 0;   // other lines, not blank
  std::int64_t skipped = 0;  // lines left out by a SKIP pattern, the head's too
  std::int64_t file_like_others = 0;
  std::int64_t first_file_like_other = 0;  // its physical line
  std::string first_file_like_other_text;
  std::int64_t head_file_lines = 0;     // lines of the head that look like file entries
  std::int64_t unlike_entries = 0;      // file entries that do not look like file lines
  std::int64_t first_unlike_entry = 0;  // its physical line
  std::string first_unlike_entry_text;
  std::int64_t descriptions = 0;            // entries with a description
  std::int64_t descriptions_at_column = 0;  // of them, with text right at the description column
  std::int64_t entries_with_tabs = 0;

  // The lines after the last file line of the last area whose beginning no
  // other line among the entries of the areas has, in their order: where a
  // trailer may begin. The beginning is the first word, or for a line that
  // begins like a header line (a box of totals at the end), its first words.
  struct trailer_line {
    std::string text;
    std::int64_t line = 0;
  };
  std::vector<trailer_line> after_last_file;

  std::vector<recurring_line> recurring;
  // The terms of the first file entries, to find their sizes and dates in.
  std::vector<std::string> terms;
  std::int64_t areas_with_files() const;
};

// The start of a line that a trailer tag can be: a row of one mark, or
// its first words (at most 40 bytes); empty when the line cannot begin a
// trailer.
std::string trailer_tag_of(std::string_view text);

// What a reading gathers beyond the figures: the name lines, the recurring
// lines and where a trailer may begin, which choosing the layout needs.
enum class check_depth { figures, findings };

// Reads `list` from its start with `layout`. A fault of the list's content
// is kept in `failure`; a failure to read the list fails (run_error).
// Lines that look like file entries are told by `shape`.
layout_check check_layout(file_list& list, const list_layout& layout, const entry_shape& shape,
                          check_depth depth);

// The number of lines (pieces) from the line at `from` to the end of the list.
std::int64_t lines_to_end(file_list& list, const line_position& from);

}  // namespace virlo
