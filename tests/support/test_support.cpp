/*
 * Sets up folders and files and runs programs as child processes. run_virlo and run_chromium both
 * go through run_command, which forks, points the child's output at files in a temp_dir, waits for
 * it to end and only then reads them back with read_file. The scoped types undo their work in
 * their destructors, so the order of declaration in a test decides the order of clean-up.
 */
#include "support/test_support.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace virlo::testing {

temp_dir::temp_dir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "virlo-test-XXXXXX").string();
  // mkdtemp replaces the six X's in the string itself, so the pattern must be writable, and path_
  // is taken only after the call.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

temp_dir::~temp_dir() {
  std::error_code ignored;
  // The overload with an error code keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ignored);
}

// The earlier folder is saved before the change. If the change throws, no destructor runs and the
// folder stays as it was. The current folder belongs to the whole process, so it changes for every
// thread.
current_folder::current_folder(const std::filesystem::path& path)
    : earlier_(std::filesystem::current_path()) {
  std::filesystem::current_path(path);
}

current_folder::~current_folder() {
  std::error_code ignored;
  std::filesystem::current_path(earlier_, ignored);
}

// out_ is built from stream_, so stream_ must stay declared first in the class.
captured_console::captured_console() : stream_(std::tmpfile()), out_(stream_) {
  if (stream_ == nullptr) throw std::runtime_error("tmpfile failed");
}

captured_console::~captured_console() { std::fclose(stream_); }

std::string captured_console::text() {
  out_.flush();
  std::string printed;
  std::rewind(stream_);
  // Reading stops at the end of the file, so later output is added after the earlier text and
  // another call returns both. The int keeps a 0xFF byte apart from EOF.
  for (int c; (c = std::fgetc(stream_)) != EOF;) printed += static_cast<char>(c);
  return printed;
}

std::vector<std::string> read_arguments(const std::filesystem::path& file) {
  std::vector<std::string> args;
  std::istringstream lines(read_file(file));
  // An empty line gives an empty argument, and a final newline adds none: "a\n\nb\n" gives "a", ""
  // and "b".
  for (std::string line; std::getline(lines, line);) args.push_back(line);
  return args;
}

std::string repeated(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

bool date_new_year_eve_1999(const std::filesystem::path& path) {
  // 2000-01-01 00:00 UTC is 946684800, less 43200 seconds for twelve hours. The two entries are
  // the access and the modification time.
  struct timespec times[2] = {{946641600, 0}, {946641600, 0}};
  return ::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  // A file that can't be opened gives an empty string, not an error.
  bytes << in.rdbuf();
  return bytes.str();
}

void write_file(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

run_result run_command(const std::string& binary, const std::vector<std::string>& args,
                       const std::filesystem::path& cwd, const process_limits& limits) {
  // Files, unlike pipes, take any amount of output without the parent having to read while the
  // child runs.
  temp_dir capture;
  std::string out_path = capture.file("stdout");
  std::string err_path = capture.file("stderr");
  pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    // The child leaves with _exit, so it neither runs the destructor of `capture`, which would
    // delete the parent's folder, nor flushes stdio buffers copied from the parent.
    if (::chdir(cwd.c_str()) != 0) ::_exit(126);
    int in = ::open("/dev/null", O_RDONLY);
    int out = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    ::setenv("LC_ALL", "C", 1);
    ::setenv("TZ", "UTC", 1);
    if (limits.memory != 0) {
      rlimit limit{limits.memory, limits.memory};
      if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(125);
    }
    if (limits.file_size != 0) {
      // Limits outlast execv. This one also covers the captured stdout and stderr, as those are
      // regular files too.
      rlimit limit{limits.file_size, limits.file_size};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(125);
      // An ignored signal stays ignored in the program run.
      if (limits.file_size_signal_ignored) ::signal(SIGXFSZ, SIG_IGN);
    }
    std::vector<char*> argv;
    // The pointers refer to the caller's strings, which stay alive until execv; the list must end
    // with a null pointer.
    argv.push_back(const_cast<char*>(binary.c_str()));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    ::execv(binary.c_str(), argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  run_result result;
  result.out = read_file(out_path);
  result.err = read_file(err_path);
  // A child killed by a signal is reported as the shell does it: SIGKILL, 9, gives 137.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

run_result run_virlo(const std::vector<std::string>& args, const std::filesystem::path& cwd,
                     std::size_t memory_limit) {
  return run_command(VIRLO_BINARY, args, cwd, {.memory = memory_limit});
}

std::string find_program(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path != nullptr ? path : "/usr/bin:/bin");
  for (std::string folder; std::getline(folders, folder, ':');) {
    // An empty entry in PATH, as in "/bin::/usr/bin", means the current folder.
    std::filesystem::path candidate = std::filesystem::path(folder.empty() ? "." : folder) / name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return {};
}

run_result run_chromium(const std::string& chromium, const std::vector<std::string>& arguments,
                        const std::string& address, const std::filesystem::path& cwd) {
  // Lives until run_command has returned, so the profile is removed only after the run. On running
  // out of time, timeout itself exits with 124.
  temp_dir profile;
  std::vector<std::string> args = {"60",  // seconds at most
                                   chromium,
                                   "--headless",
                                   "--no-sandbox",
                                   "--disable-gpu",
                                   "--disable-quic",
                                   "--no-first-run",
                                   "--disable-background-networking",
                                   "--disable-component-update",
                                   "--disable-sync",
                                   "--user-data-dir=" + profile.path().string()};
  args.insert(args.end(), arguments.begin(), arguments.end());
  args.push_back(address);
  return run_command("/usr/bin/timeout", args, cwd);
}

}  // namespace virlo::testing
