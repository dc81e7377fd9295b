// The analysis behind "virlo-check --suggest" on arbitrary bytes as the
// file list, in process.
//
// Input: the file list. The analysis ends with a suggestion or with the
// text of a problem, never otherwise. A suggestion is a configuration whose
// every line the configuration reader takes whole (at most 254 characters,
// no carriage return, Ctrl-Z or NUL byte), that the program reads without a
// fault, and with which it reads the list through to its lists (/a) and
// ends with status 0: the analysis checked the layout on the whole list, so
// nothing the list holds may stop it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "io/file_list.h"
#include "run/run.h"
#include "suggest/suggest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  virlo::fuzzing::work_dir();
  virlo::fuzzing::write_whole("files.txt",
                              std::string_view(reinterpret_cast<const char*>(data), size));
  virlo::suggestion suggested;
  {
    virlo::file_list list;
    if (!list.open("files.txt")) __builtin_trap();
    suggested = virlo::suggest_configuration(list);  // a run_error escapes: a crash
  }
  if (!suggested.found) {
    if (suggested.problem.empty() || !suggested.configuration.empty()) __builtin_trap();
  } else {
    const std::string& text = suggested.configuration;
    if (text.empty() || text.back() != '\n') __builtin_trap();
    for (std::size_t start = 0, end; start < text.size(); start = end + 1) {
      end = text.find('\n', start);
      if (end - start > 254) __builtin_trap();
    }
    if (text.find_first_of(std::string_view("\r\x1a\0", 3)) != std::string::npos) __builtin_trap();
    virlo::fuzzing::write_whole("virlo.cfg", text);
    const int status = virlo::run_main({"files.txt", "/a"}, virlo::fuzzing::null_stream(),
                                       virlo::fuzzing::null_stream());
    if (status != 0) __builtin_trap();
  }
  for (const char* name : {"files.txt", "virlo.cfg", "files.are", "files.grp"}) ::unlink(name);
  return 0;
}
