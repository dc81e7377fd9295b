// The first megabytes of a file list, kept in memory so that the analysis
// can look at them as often as it needs; the rest of the list is only ever
// streamed through the reading core.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "io/file_list.h"

namespace virlo {

// One line of the sample: a piece of at most 255 bytes as the list is read.
struct sample_line {
  std::int64_t offset = 0;  // where it starts in the list
  std::int64_t line = 0;    // its physical line, from 1
  std::uint32_t block = 0;  // the block of the sample's bytes that holds its text
  std::uint32_t start = 0;  // where its text starts in that block
  std::uint32_t length = 0;
};

struct list_sample {
  // The text of the lines, in blocks of a fixed size, so that the sample
  // takes no more memory than its text and one block.
  std::vector<std::string> blocks;
  std::vector<sample_line> lines;
  bool whole_list = false;         // the sample holds every line of the list
  std::int64_t bytes_read = 0;     // the bytes of the list that the lines cover
  std::int64_t control_bytes = 0;  // of them: NUL and control bytes other than TAB,
                                   // line ends, form feed and Ctrl-Z

  // The text of line `i` as the reader handed it out, line end included.
  std::string_view text(std::size_t i) const {
    return std::string_view(blocks[lines[i].block]).substr(lines[i].start, lines[i].length);
  }
};

// Reads the list from its first line until `bytes_max` bytes or `lines_max`
// lines are read, or to its end. Fails (run_error) only when the list cannot
// be read.
list_sample read_sample(file_list& list, std::size_t bytes_max, std::size_t lines_max);

}  // namespace virlo
