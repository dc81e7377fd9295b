// The definition list of one area: its file entries and their descriptions.
//
// Each file entry becomes a term (the entry line up to two columns before its
// description) and its description, gathered from the entry line and its
// continuation lines, escaped and folded into definitions. Any other line
// that is not empty becomes a term with an empty definition.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "io/output_file.h"
#include "reading/content_reader.h"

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
  std::vector<char> escaped;  // room for escaping, reused for every description
};

// A writer with a buffer of 512 bytes; error 23 when that cannot be had.
entry_writer create_entry_writer();

// Writes the entries of one area as a definition list's items, reading them
// from `content` after the area's intro, and raises `line_count` for every
// line written. Fails with 24 (no memory for a long description), 26 (a text
// escapes too long) and the read errors of the entries.
void write_file_entries(entry_writer& writer, content_reader& content, output_file& document,
                        std::int32_t& line_count);

}  // namespace virlo
