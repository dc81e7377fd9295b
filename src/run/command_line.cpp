#include "run/command_line.h"

#include "text/file_names.h"
#include "text/ipf_escape.h"

namespace virlo {
namespace {

char upper_ascii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

bool is_option(std::string_view argument, std::string_view option) {
  if (argument.size() != option.size()) return false;
  for (std::size_t i = 0; i < argument.size(); ++i) {
    if (upper_ascii(argument[i]) != upper_ascii(option[i])) return false;
  }
  return true;
}

void parse_command_line(const std::vector<std::string>& args, run_settings& settings,
                        console& out) {
  const std::string* named_system = nullptr;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& argument = args[i];
    if (is_option(argument, "/split") || is_option(argument, "/s")) {
      settings.split_document = true;
    } else if (is_option(argument, "/a")) {
      settings.lists_only = true;
    } else if (is_option(argument, "/nu")) {
      settings.omit_undefined = true;
    } else if (is_option(argument, "/d")) {
      settings.date_in_title = true;
    } else if (is_option(argument, "/c")) {
      if (i + 1 == args.size()) fatal_error(4, "missing name of the configuration file after /c");
      settings.config_path = args[++i];
    } else {
      named_system = &argument;  // the last one counts
    }
  }

  if (settings.lists_only) {
    out.print(" creating lists of areas and groups only \n");
    out.flush();
  }
  if (settings.omit_undefined) {
    out.print(" ", undefined_group, " won't be included \n");
    out.flush();
  }

  // A system name given on the command line is taken as it is; otherwise it
  // is the file name of the list as typed, without its extension.
  settings.system_name =
      named_system ? *named_system : std::string(without_extension(file_name_part(args[0])));
  ipf_escape(settings.system_name, system_name_limit);
}

}  // namespace virlo
