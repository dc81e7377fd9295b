// The run: reads the configuration and the file list and writes the area
// list, the group list and the IPF document, phase after phase.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "base/console.h"
#include "io/file_identity.h"
#include "io/file_list.h"
#include "io/line_reader.h"
#include "io/processors.h"
#include "model/list_info.h"
#include "model/options.h"

namespace virlo {

// Opens the configuration file `path` into `file` and notes it among
// `inputs`. Fails with error 5 when the path is too long, 201 when the file
// cannot be opened.
void open_configuration(const std::string& path, line_reader& file, input_files& inputs);

// Opens the file list named by the first argument (or, failing that, the
// same name with ".lst") into `list`, notes it among `inputs`, and gives its
// path, its date (with "/d") and its base name. Fails with error 102 when
// neither name opens, 6 when the name is too long.
list_info open_file_list(const std::string& first_argument, const options& opts, file_list& list,
                         input_files& inputs, console& out);

// How a run goes about its work, where that changes nothing it writes.
struct run_settings {
  // Lists from this size on are read by two threads at once, when the
  // program has two processors or more; -1: never. Below it, starting the
  // second thread costs about what it saves (measured).
  std::int64_t two_threads_from = usable_processors() >= 2 ? 64 * 1024 * 1024 : -1;
};

// Runs the whole conversion for the arguments after the program's name and
// gives the exit status. Every failure ends it through a run_error.
int run_program(const std::vector<std::string>& args, console& out,
                const run_settings& settings = {});

// run_program with the end of a run around it: a failure is reported on
// `errors` and its code given back; standard output is flushed either way.
int run_main(const std::vector<std::string>& args, std::FILE* output, std::FILE* errors,
             const run_settings& settings = {});

}  // namespace virlo
