// A whole run in process on arbitrary inputs.
//
// Input: one byte of options, then the configuration, then two NUL bytes,
// then the file list (no pair: all of it is the configuration and the list
// is empty). Option bits: 1 "/split", 2 "/a", 4 "/nu", 8 "/d", 16 a system
// name, 32 the configuration named with "/c", 64 the list named without its
// ".lst", 128 "/html"; "/json" always. The run either ends with status 0 or with a report
// that the content of the inputs explains: a report of a failed file
// operation, of memory, or of a list that ended early in the second reading
// cannot come from content alone, so it is a fault; so is a catalogue that
// is not valid JSON. The files the run wrote
// are removed after each input so that nothing piles up.
#include <dirent.h>
#include <rapidjson/error/error.h>
#include <rapidjson/reader.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "base/errors.h"
#include "fuzz_support.h"
#include "run/run.h"

namespace {

// The statuses a run on a regular, unchanging file list and configuration
// can end with, in a folder where it may write: a complete run, or a fault
// in the content of its inputs.
bool explained_by_content(int status) {
  using namespace virlo;
  return status == 0 ||
         (is_error_code(status) && kind_of(static_cast<error_code>(status)) == error_kind::content);
}

// Whether the catalogue the run wrote, if any, is valid JSON (and UTF-8).
bool catalogue_valid(const std::string& name) {
  std::FILE* file = std::fopen(name.c_str(), "rb");
  if (file == nullptr) return true;
  std::string text;
  char buffer[1 << 14];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
    text.append(buffer, got);
  }
  std::fclose(file);
  rapidjson::BaseReaderHandler<> handler;
  rapidjson::Reader reader;
  rapidjson::StringStream stream(text.c_str());
  return !reader.Parse<rapidjson::kParseValidateEncodingFlag>(stream, handler).IsError();
}

void empty_work_dir() {
  DIR* folder = ::opendir(".");
  if (folder == nullptr) __builtin_trap();
  std::vector<std::string> names;
  while (dirent* entry = ::readdir(folder)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(folder);
  for (const std::string& name : names) ::unlink(name.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  virlo::fuzzing::work_dir();
  const virlo::fuzzing::run_input input = virlo::fuzzing::split_run_input(data, size);
  const unsigned options = input.options;
  const std::string config_name = virlo::fuzzing::config_name_of(input);
  virlo::fuzzing::write_run_input(input);

  std::vector<std::string> args{(options & 64) ? "files" : "files.lst"};
  if (options & 16) args.push_back("Fuzz BBS");
  if (options & 1) args.push_back("/split");
  if (options & 2) args.push_back("/a");
  if (options & 4) args.push_back("/nu");
  if (options & 8) args.push_back("/d");
  if (options & 128) args.push_back("/html");
  args.push_back("/json");
  if (options & 32) {
    args.push_back("/c");
    args.push_back(config_name);
  }

  int status = virlo::run_main(args, virlo::fuzzing::null_stream(), virlo::fuzzing::null_stream());
  if (!explained_by_content(status)) __builtin_trap();
  if (status == 0 && !catalogue_valid("files.json")) {
    __builtin_trap();
  }
  empty_work_dir();
  return 0;
}
