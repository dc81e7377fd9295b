// virlo_line_copy: the least that any reader of a file list does, a second
// yardstick of the benchmark beside the floor.
//
//   virlo_line_copy LIST OUTPUT BYTES
//
// Reads LIST once to its end, finding every line end; seeks back to its
// start and reads it again, finding every line end and copying each line
// (its LF as CR LF) into an output buffer, until BYTES bytes have been
// copied; writes the buffer to OUTPUT (created or emptied) in blocks of 256
// KiB. It neither tells lines apart nor escapes anything: a conversion cannot
// take less than this. Prints the number of lines found; exit status 0, or 1
// with a message when a call fails.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr std::size_t block_size = 256 * 1024;

[[noreturn]] void failed(const char* what, const char* path) {
  std::fprintf(stderr, "virlo_line_copy: %s %s: %s\n", what, path, std::strerror(errno));
  std::exit(1);
}

struct output {
  int fd = -1;
  const char* path = nullptr;
  std::vector<char> block = std::vector<char>(block_size);
  std::size_t used = 0;
  unsigned long long wanted = 0;  // bytes still to copy

  void flush() {
    std::size_t done = 0;
    while (done < used) {
      ssize_t count = ::write(fd, block.data() + done, used - done);
      if (count < 0 && errno == EINTR) continue;
      if (count <= 0) failed("cannot write", path);
      done += static_cast<std::size_t>(count);
    }
    used = 0;
  }

  void copy_line(const char* line, std::size_t length) {
    if (wanted == 0) return;
    if (length + 2 > wanted) length = wanted >= 2 ? static_cast<std::size_t>(wanted) - 2 : 0;
    if (block.size() - used < length + 2) flush();
    if (block.size() < length + 2) block.resize(length + 2);
    std::memcpy(block.data() + used, line, length);
    used += length;
    block[used++] = '\r';
    block[used++] = '\n';
    wanted -= wanted >= length + 2 ? length + 2 : wanted;
  }
};

// Reads the list from its start to its end in blocks, finding every line
// end; copies each line to `out` when given. Gives back the lines found.
long long read_lines(int fd, const char* path, output* out) {
  if (::lseek(fd, 0, SEEK_SET) < 0) failed("cannot seek in", path);
  std::vector<char> block(block_size);
  std::size_t kept = 0;  // the start of a line, carried over from the last block
  long long lines = 0;
  for (;;) {
    if (kept == block.size()) block.resize(2 * block.size());
    ssize_t count = ::read(fd, block.data() + kept, block.size() - kept);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) failed("cannot read", path);
    if (count == 0) break;
    const char* at = block.data();
    const char* const end = at + kept + static_cast<std::size_t>(count);
    while (const void* found = std::memchr(at, '\n', static_cast<std::size_t>(end - at))) {
      const char* line_end = static_cast<const char*>(found);
      ++lines;
      if (out != nullptr) out->copy_line(at, static_cast<std::size_t>(line_end - at));
      at = line_end + 1;
    }
    kept = static_cast<std::size_t>(end - at);
    std::memmove(block.data(), at, kept);
  }
  if (kept > 0) {
    ++lines;
    if (out != nullptr) out->copy_line(block.data(), kept);
  }
  return lines;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: virlo_line_copy LIST OUTPUT BYTES\n");
    return 2;
  }
  const char* list = argv[1];
  char* number_end = nullptr;
  output out;
  out.path = argv[2];
  out.wanted = std::strtoull(argv[3], &number_end, 10);
  if (*argv[3] == '\0' || *number_end != '\0') {
    std::fprintf(stderr, "virlo_line_copy: BYTES must be a number\n");
    return 2;
  }

  int in = ::open(list, O_RDONLY | O_CLOEXEC);
  if (in < 0) failed("cannot open", list);
  out.fd = ::open(out.path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (out.fd < 0) failed("cannot create", out.path);
  read_lines(in, list, nullptr);
  const long long lines = read_lines(in, list, &out);
  ::close(in);
  out.flush();
  if (::close(out.fd) != 0) failed("cannot close", out.path);
  std::printf("%lld\n", lines);
  return 0;
}
