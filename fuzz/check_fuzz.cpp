// virlo-check on arbitrary inputs, in process.
//
// Input: one byte of options, then the configuration, then two NUL bytes,
// then the file list (as run_fuzz takes them). Option bits: 1 "/split",
// 2 "/a", 4 "/nu", 8 "/d", 16 a long system name (so that titles are
// checked), 32 the configuration named with "--config", 128 "/html". The check ends
// with 0, 1 or 2, never otherwise, and writes no file.
#include <dirent.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "check/check.h"
#include "fuzz_support.h"

namespace {

int files_in_work_dir() {
  DIR* folder = ::opendir(".");
  if (folder == nullptr) __builtin_trap();
  int count = 0;
  while (dirent* entry = ::readdir(folder)) {
    std::string_view name = entry->d_name;
    if (name != "." && name != "..") ++count;
  }
  ::closedir(folder);
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  virlo::fuzzing::work_dir();
  const virlo::fuzzing::run_input input = virlo::fuzzing::split_run_input(data, size);
  const unsigned options = input.options;
  const std::string config_name = virlo::fuzzing::config_name_of(input);
  virlo::fuzzing::write_run_input(input);

  std::vector<std::string> args{"files.lst"};
  if (options & 16) args.push_back(std::string(60, 'S'));
  if (options & 1) args.push_back("/split");
  if (options & 2) args.push_back("/a");
  if (options & 4) args.push_back("/nu");
  if (options & 8) args.push_back("/d");
  if (options & 128) args.push_back("/html");
  if (options & 32) {
    args.push_back("--config");
    args.push_back(config_name);
  }

  const int status =
      virlo::check_main(args, virlo::fuzzing::null_stream(), virlo::fuzzing::null_stream());
  if (status < 0 || status > 2) __builtin_trap();
  if (files_in_work_dir() != 2) __builtin_trap();  // the checker writes nothing
  ::unlink(config_name.c_str());
  ::unlink("files.lst");
  return 0;
}
