// Writing the output files: the area list, the group list and the IPF
// document.
//
// Every output file is text with CR LF line ends: each "\n" written becomes
// the two bytes CR LF. Output is collected in a large buffer and handed to the
// system in big blocks; a write that fails, at any time up to and including
// the closing of the file, ends the run with error 131.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "base/errors.h"
#include "io/file_identity.h"

namespace virlo {

// Takes what output files would hold, in place of files on disk, so that a
// document can be looked at as it would be written without writing it.
class output_observer {
 public:
  virtual void file_begun(const std::string& path) = 0;
  // The next bytes of the file, as they would be written (CR LF included).
  virtual void written(std::string_view bytes) = 0;
  virtual void file_ended() = 0;

 protected:
  ~output_observer() = default;
};

class output_file {
 public:
  // An output whose files go to `observer`, which touches no disk; without
  // one (nullptr), to files on disk.
  explicit output_file(output_observer* observer = nullptr) : observer_(observer) {}
  ~output_file();
  output_file(const output_file&) = delete;
  output_file& operator=(const output_file&) = delete;

  // Creates (or empties) `path`. False when that fails; errno tells why.
  bool create(const std::string& path);

  // Writes everything out and closes the file; error 131 when that fails.
  // A file that is not closed this way is still written out when it is
  // destroyed (after an error elsewhere), without a report of its own.
  void close();

  // Room for `bytes` more bytes at the end of the output. What is put there
  // belongs to the file only once commit() is called with its end.
  char* reserve(std::size_t bytes) {
    if (capacity_ - used_ >= bytes) return buffer_.get() + used_;
    return reserve_after_flush(bytes);
  }
  void commit(const char* end) { used_ = static_cast<std::size_t>(end - buffer_.get()); }

  void put(std::string_view text);
  template <typename Int>
  requires(std::is_integral_v<Int> && !std::is_same_v<Int, char>) void put(Int value) {
    put_number(static_cast<long long>(value));
  }

 private:
  char* reserve_after_flush(std::size_t bytes);
  void put_number(long long value);
  void make_room(std::size_t bytes);
  void flush_buffer();

  output_observer* observer_ = nullptr;
  bool open_ = false;
  int fd_ = -1;
  // Not cleared when it is made: it is written before it is read, and a
  // page never written is never touched. On a list of 50 KB that saves about
  // a fifth of a run's processor time (6 ms down to 4), the three files'
  // buffers and the reader's no longer cleared.
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_ = 0;
  std::size_t used_ = 0;
  bool failed_ = false;
};

// Creates `path` as `file`, unless it names one of `inputs`: that ends the
// run with `is_input` before the file is touched. Ends the run with
// `cannot_create` when the file cannot be created.
void create_output(output_file& file, const std::string& path, const input_files& inputs,
                   error_code is_input, error_code cannot_create);

// Writes the parts one after the other: texts as they are (each "\n" as
// CR LF), integers in decimal. Fails only through error 131.
template <typename... Parts>
void write_out(output_file& file, const Parts&... parts) {
  (file.put(parts), ...);
}

}  // namespace virlo
