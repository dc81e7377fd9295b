// Reading the input files line by line.
//
// Lines are delivered in pieces of at most 255 bytes, the line end included:
// a longer physical line comes as several lines. The file list is read raw,
// so that the offset of every line is exact and can be sought again; the
// configuration file is read as text (carriage returns dropped, a Ctrl-Z byte
// ends the file). Reading goes through one large buffer, and a line is handed
// out as a view into it, so reading allocates nothing per line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "text/file_identity.h"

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
  read_result read_line(std::string_view& line);

  // Offset in the file of the next line to be read (raw mode).
  std::int64_t position() const { return buffer_offset_ + static_cast<std::int64_t>(begin_); }

  // Whether positions can be had and sought at all (not so for a pipe);
  // errno and error_number() tell why not.
  bool positions_available() { return seekable_ == 1 || (seekable_ < 0 && ask_positions()); }

  // Makes the line at `offset` the next one to be read. False on failure.
  bool seek(std::int64_t offset);

  int error_number() const { return error_number_; }
  file_identity identity() const { return identity_of_descriptor(fd_); }

 private:
  void fill();
  bool ask_positions();
  std::size_t text_length(std::size_t start, std::size_t length);

  int fd_ = -1;
  read_mode mode_ = read_mode::raw;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;           // first unread byte in buffer_
  std::size_t end_ = 0;             // one past the last byte read into buffer_
  std::int64_t buffer_offset_ = 0;  // file offset of buffer_[0]
  bool at_end_ = false;
  bool failed_ = false;
  int error_number_ = 0;
  int seekable_ = -1;  // not yet asked
  // Bytes read by the next fill: small right after a seek, since the next
  // area may be short, doubling up to the whole buffer as reading goes on.
  std::size_t fill_size_ = 0;
  // [clean_begin_, clean_end_) of the buffer is known to hold no NUL byte, so
  // most lines need no search of their own.
  std::size_t clean_begin_ = 0;
  std::size_t clean_end_ = 0;
};

// Whether `line` begins with `tag`, byte for byte. Most lines of a file list
// begin with no tag at all, so the first byte decides quickly.
inline bool begins_with(std::string_view line, std::string_view tag) {
  return line.size() >= tag.size() && (tag.empty() || line[0] == tag[0]) &&
         line.substr(0, tag.size()) == tag;
}

// The next line of the file list into `line`; false at the end of the file.
// A read that fails ends the run with `failure_code`, "error reading file
// <list_path>".
bool read_list_line(line_reader& list, std::string_view& line, int failure_code,
                    const std::string& list_path);

}  // namespace virlo
