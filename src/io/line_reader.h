// Reading the input files line by line.
//
// Lines are delivered in pieces of at most 255 bytes, the line end included:
// a longer physical line comes as several lines. The file list is read raw,
// so that the offset of every line is exact and can be sought again; the
// configuration file is read as text (carriage returns dropped, a Ctrl-Z byte
// ends the file). Reading goes through one large buffer, and a line is handed
// out as a view into it, so reading allocates nothing per line. The reader
// knows nothing of the program's errors: it says what happened, and its
// callers decide what that means.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "base/byte_scan.h"
#include "io/file_identity.h"

namespace virlo {

// The longest piece of a line that one read delivers, line end included.
inline constexpr std::size_t line_piece_max = 255;

enum class read_result { line, end, failure };

enum class read_mode { raw, text };

class line_reader {
 public:
  line_reader() = default;
  ~line_reader();
  line_reader(const line_reader&) = delete;
  line_reader& operator=(const line_reader&) = delete;

  // Opens `path` for reading. False when it cannot be opened; errno tells why.
  bool open(const std::string& path, read_mode mode);
  void close();

  // The next line into `line`, valid until the next call. A line holding a
  // NUL byte ends there, as any text does. `end` at the end of the file,
  // `failure` when reading failed (error_number() tells why).
  read_result read_line(std::string_view& line) {
    // Most lines lie whole in the buffer and hold no NUL byte: they are cut
    // here, with one search for the line end or a NUL byte.
    if (end_ - begin_ >= line_piece_max) {
      const char* start = buffer_.get() + begin_;
      std::size_t stop = find_first_of_bytes<'\n', '\0'>(start, line_piece_max);
      if (stop == line_piece_max || start[stop] == '\n') {
        const bool newline = stop < line_piece_max;
        const std::size_t length = stop + newline;
        line_number_ = next_line_number_;
        next_line_number_ += newline;
        line = std::string_view(start, length);
        begin_ += length;
        return read_result::line;
      }
    }
    return read_line_with_care(line);
  }

  // Passes over the lines that lie whole in the buffer before the next line
  // whose first byte is `first` or `second`, and gives back how many it
  // passed; the next read_line() gives the line it stopped at. It stops
  // early, where a line of 256 bytes or more may begin (such a line counts
  // as several) and at the end of the buffered bytes, so a caller reads on
  // with read_line() and calls again.
  std::int64_t pass_lines_before(char first, char second);

  // The physical line, counted from 1 as an editor shows it, that the line
  // last read belongs to; the pieces of a long line share its number.
  std::int64_t line_number() const { return line_number_; }

  // Offset in the file of the next line to be read (raw mode).
  std::int64_t position() const { return buffer_offset_ + static_cast<std::int64_t>(begin_); }

  // Whether positions can be had and sought at all (not so for a pipe);
  // errno and error_number() tell why not.
  bool positions_available() { return seekable_ == 1 || (seekable_ < 0 && ask_positions()); }

  // Makes the line at `offset`, the physical line `line_number`, the next one
  // to be read. False on failure. `bytes_wanted`, when more than 0, is how
  // many bytes from there the caller means to read (and a line more): the
  // next read asks for that many, where it would begin small and grow.
  bool seek(std::int64_t offset, std::int64_t line_number, std::int64_t bytes_wanted = 0);

  // The first `count` bytes of the file (fewer when it is shorter), read
  // apart from the lines: the next line to be read stays the same. Empty
  // when they cannot be had (a pipe, a failed read).
  std::string first_bytes(std::size_t count) const;

  int error_number() const { return error_number_; }
  // The file's size now, or -1 when it has none (a pipe) or cannot be had.
  std::int64_t size() const;
  file_identity identity() const { return identity_of_descriptor(fd_); }

 private:
  read_result read_line_with_care(std::string_view& line);
  void fill();
  bool ask_positions();

  int fd_ = -1;
  read_mode mode_ = read_mode::raw;
  // Not cleared when it is made: the bytes read are the only ones looked at
  // (see output_file for what that saves).
  std::unique_ptr<char[]> buffer_;
  std::size_t begin_ = 0;           // first unread byte in buffer_
  std::size_t end_ = 0;             // one past the last byte read into buffer_
  std::int64_t buffer_offset_ = 0;  // file offset of buffer_[0]
  bool at_end_ = false;
  bool failed_ = false;
  int error_number_ = 0;
  int seekable_ = -1;                  // not yet asked
  std::int64_t line_number_ = 0;       // of the line last read
  std::int64_t next_line_number_ = 1;  // of the next line to be read
  // Bytes read by the next fill: small right after a seek, since the next
  // area may be short, doubling up to the whole buffer as reading goes on.
  std::size_t fill_size_ = 0;
};

}  // namespace virlo
