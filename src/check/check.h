// virlo-check: reads a configuration and a file list exactly as virlo does,
// writes no file, and tells what it finds in the form compilers use.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace virlo {

// Exit statuses of virlo-check.
inline constexpr int check_clean = 0;       // no warning
inline constexpr int check_warnings = 1;    // warnings
inline constexpr int check_impossible = 2;  // the list cannot be checked

// Checks the list and the configuration named by `args` (the arguments after
// the program's name: the options of virlo, and "--config CFG", "--help",
// "--version", "--suggest LIST" with "-o CFG"). Findings and the summary go
// to `output`; a run_error that ends the check, as virlo reports it, to
// `errors`.
int check_main(const std::vector<std::string>& args, std::FILE* output, std::FILE* errors);

}  // namespace virlo
