// Where the columns of the file entries are: the description column, the
// width of the file name field, and how continuation lines are indented.
// Found from the lines of the sample that look like file entries.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "suggest/line_shape.h"
#include "suggest/list_sample.h"

namespace virlo {

struct column_findings {
  // The column where descriptions begin, from 1; 0 when no line looks like
  // a file entry.
  std::int32_t description_column = 0;
  std::int64_t file_lines = 0;  // lines that look like file entries
  std::int64_t reaching = 0;    // of them, lines that reach the description column
  std::int64_t at_column = 0;   // of those, lines with a word beginning right there
  std::int64_t tab_lines = 0;   // file lines with a TAB in them
  // Where the field before the descriptions drifts by a column, so that
  // some descriptions begin one column early: the column one right of the
  // one taken, and the file lines that the column taken reads besides.
  std::int32_t drifting_from = 0;
  std::int64_t drifting_lines = 0;
  std::int64_t drifting_lost = 0;  // and those it reads no more

  // Where the file names begin, from 1: after the blanks that the file
  // lines share.
  std::int32_t file_name_column = 1;

  // The column of the frame that closes the file names of a box-drawn
  // table; 0 for other lists.
  std::int32_t frame_column = 0;

  // A file name field wider than 12, when names run into column 13.
  std::optional<std::int32_t> file_name_width;
  std::int64_t wide_names = 0;          // file lines whose name reaches column 13
  std::int64_t entries_gained = 0;      // lines the wider field reads as file entries too
  std::int64_t entries_lost = 0;        // file entries it would lose
  std::int32_t widest_name_needed = 0;  // the width the names need
  // A field narrower than the names need, where that does not fit or
  // loses entries, and what it reads more and less.
  bool narrower_field = false;
  std::int64_t narrower_gained = 0;
  std::int64_t narrower_lost = 0;
  // Descriptions begin before column 16, and the field ends before them.
  bool narrow_name_field = false;

  // A continuation indent, when lines continue descriptions with fewer
  // blanks than the description column less 3.
  std::optional<std::int32_t> continuation_indent;
  std::int64_t indented_lines = 0;  // indented lines right after file lines
  std::int64_t short_indented = 0;  // of them, indented by the continuation indent
  // Most file lines have their description on the line below, and the
  // description column is then the first column after the name.
  bool descriptions_below = false;
};

// Looks at the lines of `sample` marked in `file_like`, whose file names
// look as `shape` says.
column_findings find_columns(const list_sample& sample, const std::vector<char>& file_like,
                             const entry_shape& shape);

}  // namespace virlo
