/*
 * Collects output in one buffer and passes it on in blocks, to a file descriptor or to an
 * observer. put() expands line feeds while copying, make_room() flushes when space runs short, and
 * a failed write ends the run from within flush_buffer(). create() must precede put(), since it
 * makes the buffer, and close() must follow if a failure in the last block is to be reported.
 */
#include "io/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace virlo {
namespace {

constexpr std::size_t output_buffer_size = 256 * 1024;
constexpr std::size_t short_text = 16;

[[noreturn]] void write_failed(int error_number) {
  // A write that makes no progress and names no error is a full disk.
  fatal_file_error(error_code::write_failed, error_number,
                   {error_number == 0 ? ", disk full" : ""});
}

}  // namespace

void create_output(output_file& file, const std::string& path, const input_files& inputs,
                   error_code is_input, error_code cannot_create) {
  // Must precede create(), whose O_TRUNC would already have emptied the input.
  if (inputs.contains(path)) fatal_error(is_input, {path});
  if (!file.create(path)) {
    int error = errno;
    fatal_file_error(cannot_create, error, {path});
  }
}

output_file::~output_file() {
  if (!open_) return;
  // After a failed write the remaining bytes are dropped, not tried again.
  if (!failed_) {
    try {
      flush_buffer();
    } catch (const run_error&) {
      // The run is already ending with the error that got us here.
    }
  }
  if (observer_ == nullptr) ::close(fd_);
}

bool output_file::create(const std::string& path) {
  if (observer_ != nullptr) {
    observer_->file_begun(path);
  } else {
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd_ < 0) return false;
  }
  open_ = true;
  // A buffer from an earlier file is used again, also one that reserve() enlarged.
  if (capacity_ < output_buffer_size) {
    buffer_ = std::make_unique_for_overwrite<char[]>(output_buffer_size);
    capacity_ = output_buffer_size;
  }
  used_ = 0;
  failed_ = false;
  return true;
}

void output_file::close() {
  flush_buffer();
  // Cleared only after the flush: if that fails, the destructor still closes the descriptor.
  open_ = false;
  if (observer_ != nullptr) {
    observer_->file_ended();
    return;
  }
  int fd = fd_;
  // Forgotten before the close, so that no later step closes the same number twice.
  fd_ = -1;
  if (::close(fd) != 0 && errno != EINTR) write_failed(errno);
}

void output_file::flush_buffer() {
  if (observer_ != nullptr) {
    observer_->written(std::string_view(buffer_.get(), used_));
    used_ = 0;
    return;
  }
  std::size_t done = 0;
  // write() may take only part of the block, so the loop goes on from what was accepted.
  while (done < used_) {
    ssize_t count = ::write(fd_, buffer_.get() + done, used_ - done);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      // Set first, because write_failed() does not return and the destructor checks it.
      failed_ = true;
      write_failed(count < 0 ? errno : 0);
    }
    done += static_cast<std::size_t>(count);
  }
  used_ = 0;
}

char* output_file::reserve_after_flush(std::size_t bytes) {
  make_room(bytes);
  if (capacity_ < bytes) {
    // Only an empty buffer is ever too small: make_room() has flushed it.
    buffer_ = std::make_unique_for_overwrite<char[]>(bytes);
    capacity_ = bytes;
  }
  return buffer_.get() + used_;
}

void output_file::make_room(std::size_t bytes) {
  if (capacity_ - used_ < bytes) flush_buffer();
}

void output_file::put(std::string_view text) {
  // Tags and other short texts: one pass, no search.
  if (text.size() <= short_text) {
    // In the worst case each character is a line feed: 16 bytes become 32.
    make_room(2 * text.size());
    char* out = buffer_.get() + used_;
    for (char c : text) {
      if (c == '\n') *out++ = '\r';
      *out++ = c;
    }
    used_ = static_cast<std::size_t>(out - buffer_.get());
    return;
  }
  while (!text.empty()) {
    std::size_t newline = text.find('\n');
    std::size_t segment = newline == std::string_view::npos ? text.size() : newline;
    // Copy in slices that fit the buffer, so that any length can be written.
    while (segment > 0) {
      // One free byte is enough to go on. With an empty buffer of 262144 bytes, a run of 300000
      // goes in as 262144, then 37856 after a flush.
      make_room(1);
      std::size_t slice = std::min(segment, capacity_ - used_);
      std::memcpy(buffer_.get() + used_, text.data(), slice);
      used_ += slice;
      text.remove_prefix(slice);
      segment -= slice;
    }
    if (newline == std::string_view::npos) break;
    make_room(2);
    buffer_[used_++] = '\r';
    buffer_[used_++] = '\n';
    text.remove_prefix(1);
  }
}

void output_file::put_number(long long value) {
  // The longest value, -9223372036854775808, takes 20 characters and a NUL.
  char digits[24];
  int length = std::snprintf(digits, sizeof digits, "%lld", value);
  put(std::string_view(digits, static_cast<std::size_t>(length)));
}

}  // namespace virlo
