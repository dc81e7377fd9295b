// virlo_runstat: runs one command and prints its wall-clock time and its
// processor time (user and system) in seconds and its peak resident memory in
// KiB, on one line: "<wall> <cpu> <kib>".
//
//   virlo_runstat [--stdout FILE] [--dir DIR] -- COMMAND [ARG...]
//
// --stdout sends the command's standard output to FILE (for example
// /dev/null); --dir runs it in DIR. The exit status is the command's (128 +
// the signal number when a signal ended it). The figures go to standard
// error, so that they never mix with the command's own output.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

[[noreturn]] void usage() {
  std::fprintf(stderr, "usage: virlo_runstat [--stdout FILE] [--dir DIR] -- COMMAND [ARG...]\n");
  _exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  const char* stdout_path = nullptr;
  const char* dir = nullptr;
  int i = 1;
  for (; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--") {
      ++i;
      break;
    }
    if (i + 1 >= argc) usage();
    if (arg == "--stdout") {
      stdout_path = argv[++i];
    } else if (arg == "--dir") {
      dir = argv[++i];
    } else {
      usage();
    }
  }
  if (i >= argc) usage();

  auto start = std::chrono::steady_clock::now();
  pid_t child = fork();
  if (child < 0) {
    std::perror("virlo_runstat: fork");
    return 2;
  }
  if (child == 0) {
    if (dir != nullptr && chdir(dir) != 0) {
      std::fprintf(stderr, "virlo_runstat: cannot enter %s: %s\n", dir, std::strerror(errno));
      _exit(127);
    }
    if (stdout_path != nullptr) {
      int fd = open(stdout_path, O_WRONLY | O_CREAT | O_TRUNC, 0666);
      if (fd < 0 || dup2(fd, STDOUT_FILENO) < 0) {
        std::fprintf(stderr, "virlo_runstat: cannot open %s: %s\n", stdout_path,
                     std::strerror(errno));
        _exit(127);
      }
      close(fd);
    }
    execvp(argv[i], argv + i);
    std::fprintf(stderr, "virlo_runstat: cannot run %s: %s\n", argv[i], std::strerror(errno));
    _exit(127);
  }

  int status = 0;
  struct rusage usage_of_child;
  while (wait4(child, &status, 0, &usage_of_child) < 0) {
    if (errno != EINTR) {
      std::perror("virlo_runstat: wait4");
      return 2;
    }
  }
  std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  double cpu = seconds(usage_of_child.ru_utime) + seconds(usage_of_child.ru_stime);
  // On Linux ru_maxrss is in KiB.
  std::fprintf(stderr, "%.6f %.6f %ld\n", elapsed.count(), cpu, usage_of_child.ru_maxrss);
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 2;
}
