// The command line: VIRLO filelist [systemname] [/split] [/a] [/c CfgFile] [/nu] [/d] [/html]
// [/json]
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/console.h"
#include "model/options.h"

namespace virlo {

// Whether `argument` is the option word `option`, letters in either case.
bool is_option(std::string_view argument, std::string_view option);

// Reads the options and the system name from `args` (the arguments after the
// program's name; the first is the file list) and prints the option
// messages. Fails with error 4 when "/c" has no path after it, 26 or 25 when
// the system name cannot be escaped for IPF.
options parse_command_line(const std::vector<std::string>& args, console& out);

// The usage screen, as printed when the program is started without arguments.
std::string usage_screen();

// The help: the usage screen, then the options it does not show and where
// the configuration is described.
std::string help_screen();

// What the program prints in place of a conversion, if anything: the usage
// screen without arguments; with "--help" or "-h" as the first argument the
// help, with "--version" the program's name and version. Only these exact
// words ask for it: any other first argument is the file list.
std::optional<std::string> screen_instead_of_run(const std::vector<std::string>& args);

}  // namespace virlo
