// The definition list of one area: its file entries and their descriptions.
//
// A file entry line has the file name from column 1, a blank in column 13
// and a blank just before the description column. Its term is the line up to
// two columns before the description; its description is the rest, together
// with the continuation lines below it (lines that begin with blanks up to
// three columns before the description column). Any other line that is not
// empty becomes a term with an empty definition.
#pragma once

#include <cstdint>
#include <string>

#include "run/run_settings.h"
#include "text/line_reader.h"
#include "text/output_file.h"

namespace virlo {

inline constexpr std::int32_t initial_description_capacity = 512;

struct description_statistics {
  std::int32_t longest_description = 0;          // before escaping
  std::int32_t longest_escaped_description = 0;  // after escaping
};

// One per run: the buffer in which descriptions are gathered (it only ever
// grows, by doubling), and the statistics over all descriptions of the run.
struct entry_writer {
  std::string description_buffer;
  std::int32_t description_capacity = 0;
  description_statistics statistics;
  std::string escaped;  // scratch space for escaping, reused for every text
};

// A writer with a buffer of 512 bytes; error 23 when that cannot be had.
entry_writer create_entry_writer();

// Writes the entries of one area, reading `list` from the line after the
// area's intro up to the next header line, the trailer line or the end of the
// file, and raises `line_count` for every line written. Fails with 52 (the
// list ends at once), 213, 113 or 215 (read errors), 24 (no memory for a long
// description), 26 (a text escapes too long).
void write_file_entries(entry_writer& writer, line_reader& list, output_file& document,
                        const run_settings& settings, std::int32_t& line_count);

}  // namespace virlo
