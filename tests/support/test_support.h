// Helpers shared by the tests: temporary folders, whole files, and running
// the real program.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "base/console.h"

namespace virlo::testing {

// A fresh folder under the system's temporary folder, removed at the end.
class temp_dir {
 public:
  temp_dir();
  ~temp_dir();
  temp_dir(const temp_dir&) = delete;
  temp_dir& operator=(const temp_dir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// Makes `path` the current folder for its lifetime; the earlier one after it.
class current_folder {
 public:
  explicit current_folder(const std::filesystem::path& path);
  ~current_folder();
  current_folder(const current_folder&) = delete;
  current_folder& operator=(const current_folder&) = delete;

 private:
  std::filesystem::path earlier_;
};

// A console whose output the test reads back.
class captured_console {
 public:
  captured_console();
  ~captured_console();
  captured_console(const captured_console&) = delete;
  captured_console& operator=(const captured_console&) = delete;

  console& out() { return out_; }
  // Everything printed so far.
  std::string text();

 private:
  std::FILE* stream_;
  console out_;
};

// Dates `path` 31 December 1999, 12:00 UTC, so that "/d" gives 12/31/99;
// false when that fails.
bool date_new_year_eve_1999(const std::filesystem::path& path);

std::string read_file(const std::filesystem::path& path);
void write_file(const std::filesystem::path& path, const std::string& bytes);

// The lines of `file`, one argument each (a case's "args").
std::vector<std::string> read_arguments(const std::filesystem::path& file);

// `text` written `times` times over.
std::string repeated(const std::string& text, int times);

struct run_result {
  std::string out;
  std::string err;
  int status = -1;
};

// Runs the virlo binary with `args` in the folder `cwd`, with no input and
// the C locale, and collects what it prints and its exit status. A
// `memory_limit` other than 0 limits its address space to that many bytes.
run_result run_virlo(const std::vector<std::string>& args, const std::filesystem::path& cwd,
                     std::size_t memory_limit = 0);

// Limits of a program run: its address space and the size of the files it
// writes, in bytes (0: none). Past the file size, a write kills it
// (SIGXFSZ), or fails where `file_size_signal_ignored`.
struct process_limits {
  std::size_t memory = 0;
  std::size_t file_size = 0;
  bool file_size_signal_ignored = false;
};

// The same for the program `binary`, for other tools of the build.
run_result run_command(const std::string& binary, const std::vector<std::string>& args,
                       const std::filesystem::path& cwd, const process_limits& limits = {});

// The full path of the program `name` found on the PATH; empty when none.
std::string find_program(const std::string& name);

// Runs headless Chromium (`chromium`, the full path) on `address` with
// `arguments` before it, in a profile of its own, for 60 seconds at most.
run_result run_chromium(const std::string& chromium, const std::vector<std::string>& arguments,
                        const std::string& address, const std::filesystem::path& cwd);

}  // namespace virlo::testing
