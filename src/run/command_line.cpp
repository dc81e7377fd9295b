/*
 * Turns the program's arguments into an options value and builds the texts that can be printed in
 * place of a run. screen_instead_of_run has to be asked first, as run_program does, because
 * parse_command_line may read args[0] without testing that there is one. The parser gathers the
 * switches in one pass, prints its messages from the flags, and settles the system name last.
 */
#include "run/command_line.h"

#include "base/errors.h"
#include "base/file_names.h"
#include "base/version.h"
#include "ipf/ipf_escape.h"
#include "model/areas.h"

namespace virlo {

// Equal length is tested first, so the loop can index both texts with one counter and a part of an
// option never matches: "/sp" is neither "/s" nor "/split".
bool is_option(std::string_view argument, std::string_view option) {
  if (argument.size() != option.size()) return false;
  for (std::size_t i = 0; i < argument.size(); ++i) {
    if (upper_ascii(argument[i]) != upper_ascii(option[i])) return false;
  }
  return true;
}

options parse_command_line(const std::vector<std::string>& args, console& out) {
  options opts;
  const std::string* named_system = nullptr;
  // Starts at 1 because args[0] is the file list whatever it looks like: a first argument "/a" is
  // a list name, not a switch.
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& argument = args[i];
    if (is_option(argument, "/split") || is_option(argument, "/s")) {
      opts.split_document = true;
    } else if (is_option(argument, "/a")) {
      opts.lists_only = true;
    } else if (is_option(argument, "/nu")) {
      opts.omit_undefined = true;
    } else if (is_option(argument, "/d")) {
      opts.date_in_title = true;
    } else if (is_option(argument, "/html")) {
      opts.html_document = true;
    } else if (is_option(argument, "/json")) {
      opts.json_catalogue = true;
    } else if (is_option(argument, "/c")) {
      // With the arguments "list" and "/c", i is 1 and i + 1 equals the size 2, so there is no
      // path to take.
      if (i + 1 == args.size()) fatal_error(error_code::configuration_path_missing);
      // Moving i on keeps the path from being read again as a system name. The next word is taken
      // whatever it is, so "/c /d" names a file "/d" and sets no date option.
      opts.config_path = args[++i];
    } else {
      // A misspelt option such as "/splt" also ends up here and becomes the system name.
      named_system = &argument;  // the last one counts
    }
  }

  // Printed after the loop, so a repeated switch gives its message once and the order of the
  // messages does not depend on the order typed.
  if (opts.lists_only) {
    out.print(" creating lists of areas and groups only \n");
    out.flush();
  }
  if (opts.omit_undefined) {
    out.print(" ", undefined_group, " won't be included \n");
    out.flush();
  }

  // A system name given on the command line is taken as it is; otherwise it
  // is the file name of the list as typed, without its extension.
  opts.plain_system_name =
      named_system ? *named_system : std::string(without_extension(file_name_part(args[0])));
  // The IPF form is made and checked whatever the document, as it always was.
  opts.system_name = opts.plain_system_name;
  // Escapes in place, which is why the plain name was stored before this call.
  ipf_escape(opts.system_name, system_name_limit);
  return opts;
}

std::string usage_screen() {
  return concat("\n VIRLO  V", version_text, "     turns a file list into an IPF online document\n",
                "\n",
                " usage:  VIRLO  filelist [systemname] [/split] [/a] [/c CfgFile] [/nu] [/d]\n",
                "             filelist    : the File List file\n",
                "             systemname  : name of the mailbox, ftp-host, ...\n",
                "             /split      : create several ipf files\n",
                "             /a          : create lists of areas and groups only\n",
                "             /c CfgFile  : use CfgFile instead of virlo.cfg\n",
                "             /nu         : don't include _group undefined\n",
                "             /d          : append date of file list to titlebar\n");
}

std::string help_screen() {
  return concat(usage_screen(),
                "             /html       : create a web page instead of the ipf file\n",
                "             /json       : also create a .json file: the list as data\n",
                "             --version   : show the version only\n\n",
                " The configuration file and its keys, the output files and every error are\n",
                " described in the manual page (man virlo) and in the user guide\n",
                " (docs/guide.md beside the README). virlo-check checks a list and its\n",
                " configuration, and suggests a configuration for a new list.\n");
}

// The empty case comes first so that args[0] exists for the comparisons below; nullopt lets the
// run go ahead.
std::optional<std::string> screen_instead_of_run(const std::vector<std::string>& args) {
  if (args.empty()) return usage_screen();
  if (args[0] == "--help" || args[0] == "-h") return help_screen();
  if (args[0] == "--version") return concat("virlo ", version_text, "\n");
  return std::nullopt;
}

}  // namespace virlo
