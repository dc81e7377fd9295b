// virlo_io_floor: the system work of a conversion and nothing else, the
// yardstick of the benchmark.
//
//   virlo_io_floor LIST OUTPUT BYTES
//
// Reads LIST once to its end, seeks back to its start, reads it again, then
// writes BYTES bytes to OUTPUT (created or emptied), all in blocks of 256 KiB,
// as VIRLO's reader and writer do. What a conversion costs beyond this is the
// program's own work. Exit status 0, or 1 with a message when a call fails.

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
  std::fprintf(stderr, "virlo_io_floor: %s %s: %s\n", what, path, std::strerror(errno));
  std::exit(1);
}

void read_to_end(int fd, std::vector<char>& block, const char* path) {
  for (;;) {
    ssize_t count = ::read(fd, block.data(), block.size());
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) failed("cannot read", path);
    if (count == 0) return;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: virlo_io_floor LIST OUTPUT BYTES\n");
    return 2;
  }
  const char* list = argv[1];
  const char* output = argv[2];
  char* number_end = nullptr;
  unsigned long long bytes = std::strtoull(argv[3], &number_end, 10);
  if (*argv[3] == '\0' || *number_end != '\0') {
    std::fprintf(stderr, "virlo_io_floor: BYTES must be a number\n");
    return 2;
  }

  std::vector<char> block(block_size, 'x');
  int in = ::open(list, O_RDONLY | O_CLOEXEC);
  if (in < 0) failed("cannot open", list);
  read_to_end(in, block, list);
  if (::lseek(in, 0, SEEK_SET) < 0) failed("cannot seek in", list);
  read_to_end(in, block, list);
  ::close(in);

  int out = ::open(output, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (out < 0) failed("cannot create", output);
  while (bytes > 0) {
    std::size_t wanted = bytes < block_size ? static_cast<std::size_t>(bytes) : block_size;
    ssize_t count = ::write(out, block.data(), wanted);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) failed("cannot write", output);
    bytes -= static_cast<unsigned long long>(count);
  }
  if (::close(out) != 0) failed("cannot close", output);
  return 0;
}
