#include "io/line_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace virlo {
namespace {

constexpr std::size_t buffer_size = 256 * 1024;
constexpr std::size_t first_fill_after_seek = 16 * 1024;
constexpr char ctrl_z = 0x1A;

}  // namespace

line_reader::~line_reader() { close(); }

bool line_reader::open(const std::string& path, read_mode mode) {
  close();
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) return false;
  mode_ = mode;
  if (!buffer_) buffer_ = std::make_unique_for_overwrite<char[]>(buffer_size);
  begin_ = end_ = 0;
  buffer_offset_ = 0;
  at_end_ = failed_ = false;
  error_number_ = 0;
  seekable_ = -1;
  line_number_ = 0;
  next_line_number_ = 1;
  fill_size_ = buffer_size;
  return true;
}

void line_reader::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

// Tops the buffer up so that a whole piece can be cut from it, unless the
// file ends (or fails) first.
void line_reader::fill() {
  if (begin_ > 0) {
    std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
    buffer_offset_ += static_cast<std::int64_t>(begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  while (end_ < line_piece_max && !at_end_ && !failed_) {
    std::size_t wanted = std::min(fill_size_, buffer_size - end_);
    fill_size_ = std::min(fill_size_ * 2, buffer_size);
    ssize_t count = ::read(fd_, buffer_.get() + end_, wanted);
    if (count < 0) {
      if (errno == EINTR) continue;
      failed_ = true;
      error_number_ = errno;
      break;
    }
    if (count == 0) {
      at_end_ = true;
      break;
    }
    std::size_t fresh_end = end_ + static_cast<std::size_t>(count);
    if (mode_ == read_mode::text) {
      // Text mode: carriage returns vanish and Ctrl-Z is the end of the file.
      std::size_t kept = end_;
      for (std::size_t i = end_; i < fresh_end; ++i) {
        char c = buffer_[i];
        if (c == ctrl_z) {
          at_end_ = true;
          break;
        }
        if (c != '\r') buffer_[kept++] = c;
      }
      fresh_end = kept;
    }
    end_ = fresh_end;
  }
}

// Reads a line at the end of the buffer, where it may need a fill first, or
// one that holds a NUL byte.
read_result line_reader::read_line_with_care(std::string_view& line) {
  if (end_ - begin_ < line_piece_max && !at_end_ && !failed_) fill();
  std::size_t available = end_ - begin_;
  if (available == 0) return failed_ ? read_result::failure : read_result::end;
  const char* start = buffer_.get() + begin_;
  std::size_t window = available < line_piece_max ? available : line_piece_max;
  std::size_t length;
  line_number_ = next_line_number_;
  std::size_t newline = find_first_of_bytes<'\n'>(start, window);
  if (newline < window) {
    length = newline + 1;
    ++next_line_number_;
  } else if (window == line_piece_max || !failed_) {
    length = window;  // a piece of a long line, or the last line without a line end
  } else {
    return read_result::failure;
  }
  line = std::string_view(start, find_first_of_bytes<'\0'>(start, length));
  begin_ += length;
  return read_result::line;
}

std::int64_t line_reader::pass_lines_before(char first, char second) {
  // Works on windows of 64 bytes and on the byte after each: all must have
  // been read. A line begins after each line feed; only the byte there is
  // looked at.
  constexpr std::size_t window = 64;
  if (begin_ >= end_) return 0;
  const char* const data = buffer_.get();
  // The next line may be the rest of a long line, whose start no line feed
  // shows: it is looked at here.
  if (data[begin_] == first || data[begin_] == second) return 0;
  std::size_t line_start = begin_;  // the start of the first line not passed
  std::int64_t lines = 0;
  int windows_without_line_feed = 0;
  for (std::size_t at = begin_; at + window < end_; at += window) {
    const char* p = data + at;
    std::uint64_t feeds = 0;
    for (std::size_t i = 0; i < window; i += scan_block) {
      feeds |= std::uint64_t{match_block<'\n'>(p + i)} << i;
    }
    if (feeds == 0) {
      // Three windows without a line feed may be part of a line of 256
      // bytes or more, which counts as several: that line is left to
      // read_line().
      if (++windows_without_line_feed == 3) break;
      continue;
    }
    windows_without_line_feed = 0;
    do {
      const auto start = static_cast<std::size_t>(std::countr_zero(feeds)) + 1;
      const char next = p[start];
      ++lines;
      line_start = at + start;
      if (next == first || next == second) {
        begin_ = line_start;
        line_number_ = next_line_number_ + lines - 1;
        next_line_number_ += lines;
        return lines;
      }
      feeds &= feeds - 1;
    } while (feeds != 0);
  }
  if (lines == 0) return 0;
  begin_ = line_start;
  line_number_ = next_line_number_ + lines - 1;
  next_line_number_ += lines;
  return lines;
}

std::int64_t line_reader::size() const {
  struct stat status;
  if (::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) return -1;
  return static_cast<std::int64_t>(status.st_size);
}

std::string line_reader::first_bytes(std::size_t count) const {
  std::string bytes(count, '\0');
  std::size_t got = 0;
  while (got < count) {
    const ssize_t read = ::pread(fd_, bytes.data() + got, count - got, static_cast<off_t>(got));
    if (read < 0 && errno == EINTR) continue;
    if (read < 0) return {};
    if (read == 0) break;
    got += static_cast<std::size_t>(read);
  }
  bytes.resize(got);
  return bytes;
}

// Asked once: whether the file has positions at all.
bool line_reader::ask_positions() {
  seekable_ = ::lseek(fd_, 0, SEEK_CUR) >= 0 ? 1 : 0;
  if (!seekable_) error_number_ = errno;
  return seekable_ == 1;
}

bool line_reader::seek(std::int64_t offset, std::int64_t line_number, std::int64_t bytes_wanted) {
  // A position within the buffer needs no system call: the next area of the
  // file list usually starts where the previous one ended.
  if (offset >= buffer_offset_ && offset <= buffer_offset_ + static_cast<std::int64_t>(end_)) {
    begin_ = static_cast<std::size_t>(offset - buffer_offset_);
    next_line_number_ = line_number;
    return true;
  }
  if (::lseek(fd_, offset, SEEK_SET) < 0) {
    error_number_ = errno;
    return false;
  }
  begin_ = end_ = 0;
  buffer_offset_ = offset;
  at_end_ = failed_ = false;
  fill_size_ = first_fill_after_seek;
  if (bytes_wanted > 0) {
    // One line more than asked, since a caller knows where to stop only once
    // it has read the line after.
    const auto wanted = static_cast<std::uint64_t>(bytes_wanted) + line_piece_max + 1;
    fill_size_ = static_cast<std::size_t>(std::min<std::uint64_t>(wanted, buffer_size));
  }
  next_line_number_ = line_number;
  return true;
}

}  // namespace virlo
