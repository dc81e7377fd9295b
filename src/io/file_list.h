// The file list as the run reads it: its line reader and the path it was
// opened under, which every report about it names.
//
// The list is read raw, so that the offset of every line is exact and can be
// sought again. Each read says which error ends the run if it fails, since
// the same failure means something else at each place of reading.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/errors.h"
#include "io/line_reader.h"

namespace virlo {

class file_list {
 public:
  // Opens `path`. False when it cannot be opened; errno tells why.
  bool open(const std::string& path);

  const std::string& path() const { return path_; }
  file_identity identity() const { return reader_.identity(); }
  // The list's size now; -1 for a pipe or when it cannot be had.
  std::int64_t size() const { return reader_.size(); }

  // The first `count` bytes of the list, read apart from its lines (see
  // line_reader::first_bytes); empty for a pipe.
  std::string first_bytes(std::size_t count) const { return reader_.first_bytes(count); }

  // Whether the list has positions, so that it can be read more than once
  // (not so for a pipe).
  bool positions_available() { return reader_.positions_available(); }

  // The next line into `line`, valid until the next read; false at the end
  // of the file. A read that fails ends the run with `failure`.
  bool read(std::string_view& line, error_code failure) {
    read_result result = reader_.read_line(line);
    if (result == read_result::line) return true;
    if (result == read_result::failure) fail(failure);
    return false;
  }

  // The same where a line must follow: the end of the file ends the run
  // with `at_end`.
  void read_expected(std::string_view& line, error_code failure, error_code at_end) {
    if (!read(line, failure)) fail(at_end);
  }

  // Passes over the lines before the next line whose first byte is `first`
  // or `second`, as far as they can be passed at once (see
  // line_reader::pass_lines_before), and gives back how many it passed.
  std::int64_t pass_lines_before(char first, char second) {
    return reader_.pass_lines_before(first, second);
  }

  // The physical line (from 1) of the line last read.
  std::int64_t line_number() const { return reader_.line_number(); }

  // Where the next line starts; ends the run with `failure` when the file
  // has no positions (a pipe).
  std::int64_t position(error_code failure) {
    if (!reader_.positions_available()) fail(failure);
    return reader_.position();
  }

  // Makes the line at `offset`, the physical line `line_number`, the next one
  // to be read; ends the run with `failure` when that cannot be done.
  // `bytes_wanted`, when known, is how far on the reading will go.
  void seek(std::int64_t offset, std::int64_t line_number, error_code failure,
            std::int64_t bytes_wanted = 0);

  // Ends the run with `code` about this file: a file operation's report
  // carries the reader's error number, a content fault's does not.
  [[noreturn]] void fail(error_code code) const;

 private:
  line_reader reader_;
  std::string path_;
};

}  // namespace virlo
