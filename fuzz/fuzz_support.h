// Shared pieces of the fuzz targets: a private working folder, created once
// per process, and whole-file writing.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace virlo::fuzzing {

// A folder of its own under the temporary folder, made once per process
// and left as the current directory; removed when the process ends.
inline const std::string& work_dir() {
  static const std::string path = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "virlo-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr || ::chdir(pattern.c_str()) != 0) {
      std::perror("virlo fuzz: cannot make a working folder");
      std::abort();
    }
    // Kept apart from `path`, which may be gone by the time this runs.
    static char removal[4096];
    pattern.copy(removal, sizeof removal - 1);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::current_path("/", ignored);
      std::filesystem::remove_all(removal, ignored);
    });
    return pattern;
  }();
  return path;
}

inline void write_whole(const std::string& path, std::string_view bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    std::perror(path.c_str());
    std::abort();
  }
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
    std::abort();
  }
  std::fclose(file);
}

// The input of a whole-run target: one byte of options, then the
// configuration, then two NUL bytes, then the file list (no pair: all of it
// is the configuration and the list is empty).
struct run_input {
  unsigned options = 0;
  std::string_view configuration;
  std::string_view file_list;
};

inline run_input split_run_input(const std::uint8_t* data, std::size_t size) {
  std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  std::size_t pair = rest.find(std::string_view("\0\0", 2));
  return {data[0], rest.substr(0, pair),
          pair == std::string_view::npos ? std::string_view() : rest.substr(pair + 2)};
}

// The configuration's name for a whole-run input: option bit 32 names it
// with "/c" (or "--config"), as "other.cfg".
inline std::string config_name_of(const run_input& input) {
  return (input.options & 32) ? "other.cfg" : "virlo.cfg";
}

// Writes the configuration and the list "files.lst" of `input` into the
// working folder.
inline void write_run_input(const run_input& input) {
  write_whole(config_name_of(input), input.configuration);
  write_whole("files.lst", input.file_list);
}

// The console's stream for a run: all its text goes nowhere.
inline std::FILE* null_stream() {
  static std::FILE* stream = std::fopen("/dev/null", "w");
  return stream;
}

}  // namespace virlo::fuzzing
