// virlo-archive: a folder of file lists read into one archive (SQLite with
// full-text search) and searched, from the command line and as a web page.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace virlo {

// Runs the command of `args` (the arguments after the program's name):
// build, search, serve or export, or --help, --version. Gives the exit
// status (archive_done, archive_nothing_found, archive_failed); what went
// wrong goes to `errors` as "virlo-archive: MESSAGE".
int archive_main(const std::vector<std::string>& args, std::FILE* output, std::FILE* errors);

}  // namespace virlo
