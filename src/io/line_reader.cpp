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
constexpr std::size_t clean_search_block = 64 * 1024;
constexpr char ctrl_z = 0x1A;

}  // namespace

line_reader::~line_reader() { close(); }

bool line_reader::open(const std::string& path, read_mode mode) {
  close();
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) return false;
  mode_ = mode;
  buffer_.resize(buffer_size);
  begin_ = end_ = 0;
  buffer_offset_ = 0;
  at_end_ = failed_ = false;
  error_number_ = 0;
  seekable_ = -1;
  line_number_ = 0;
  next_line_number_ = 1;
  fill_size_ = buffer_size;
  clean_begin_ = clean_end_ = 0;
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
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    buffer_offset_ += static_cast<std::int64_t>(begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  clean_begin_ = clean_end_ = 0;
  while (end_ < line_piece_max && !at_end_ && !failed_) {
    std::size_t wanted = std::min(fill_size_, buffer_.size() - end_);
    fill_size_ = std::min(fill_size_ * 2, buffer_.size());
    ssize_t count = ::read(fd_, buffer_.data() + end_, wanted);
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
// outside the region known to hold no NUL byte.
read_result line_reader::read_line_with_care(std::string_view& line) {
  if (end_ - begin_ < line_piece_max && !at_end_ && !failed_) fill();
  std::size_t available = end_ - begin_;
  if (available == 0) return failed_ ? read_result::failure : read_result::end;
  const char* start = buffer_.data() + begin_;
  std::size_t window = available < line_piece_max ? available : line_piece_max;
  std::size_t length;
  line_number_ = next_line_number_;
  if (const void* newline = std::memchr(start, '\n', window)) {
    length = static_cast<std::size_t>(static_cast<const char*>(newline) - start) + 1;
    ++next_line_number_;
  } else if (window == line_piece_max || !failed_) {
    length = window;  // a piece of a long line, or the last line without a line end
  } else {
    return read_result::failure;
  }
  bool clean = begin_ >= clean_begin_ && begin_ + length <= clean_end_;
  line = std::string_view(start, clean ? length : text_length(begin_, length));
  begin_ += length;
  return read_result::line;
}

// The length of the text of the piece at `start` (outside the region known
// to be clean): up to its first NUL byte.
std::size_t line_reader::text_length(std::size_t start, std::size_t length) {
  std::size_t piece_end = start + length;
  const char* data = buffer_.data();
  if (const void* nul = std::memchr(data + start, '\0', length)) {
    return static_cast<std::size_t>(static_cast<const char*>(nul) - (data + start));
  }
  // Look ahead once for the lines to come.
  std::size_t ahead = std::min(end_ - piece_end, clean_search_block);
  const void* nul = std::memchr(data + piece_end, '\0', ahead);
  clean_begin_ = start;
  clean_end_ =
      nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - data) : piece_end + ahead;
  return length;
}

// Asked once: whether the file has positions at all.
bool line_reader::ask_positions() {
  seekable_ = ::lseek(fd_, 0, SEEK_CUR) >= 0 ? 1 : 0;
  if (!seekable_) error_number_ = errno;
  return seekable_ == 1;
}

bool line_reader::seek(std::int64_t offset, std::int64_t line_number) {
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
  clean_begin_ = clean_end_ = 0;
  next_line_number_ = line_number;
  return true;
}

}  // namespace virlo
