// The run: reads the configuration and the file list and writes the area
// list, the group list and the IPF document, phase after phase.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "run/console.h"
#include "run/run_settings.h"
#include "text/line_reader.h"

namespace virlo {

// Opens the file list named by the first argument (or, failing that, the
// same name with ".lst"), and sets `list_path`, `title_date` (with "/d") and
// `base_name`. Fails with error 102 when neither name opens, 6 when the name
// is too long.
void open_file_list(const std::string& first_argument, line_reader& list, run_settings& settings,
                    console& out);

// Runs the whole conversion for the arguments after the program's name and
// gives the exit status. Every failure ends it through a run_error.
int run_program(const std::vector<std::string>& args, console& out);

// run_program with the end of a run around it: a failure is reported on
// `errors` and its code given back; standard output is flushed either way.
int run_main(const std::vector<std::string>& args, std::FILE* output, std::FILE* errors);

}  // namespace virlo
