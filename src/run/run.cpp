#include "run/run.h"

#include "config/configuration.h"
#include "ipf/ipf_document.h"
#include "lists/area_lists.h"
#include "run/command_line.h"
#include "scan/area_scan.h"
#include "text/file_date.h"
#include "text/file_names.h"
#include "text/ipf_escape.h"

namespace virlo {
namespace {

void read_configuration_file(run_settings& settings, group_map& groups, console& out) {
  if (settings.config_path.size() > path_max) {
    fatal_error(5, concat("name of the configuration file too long: ", settings.config_path));
  }
  line_reader file;
  if (!file.open(settings.config_path, read_mode::text)) {
    fatal_error(201, concat("cannot open file ", settings.config_path, " "));
  }
  settings.inputs.configuration = file.identity();
  out.print(" reading ", settings.config_path, " ");
  out.flush();
  read_configuration(file, settings, groups, out);
}

}  // namespace

void open_file_list(const std::string& first_argument, line_reader& list, run_settings& settings,
                    console& out) {
  if (first_argument.size() > path_max) {
    fatal_error(6, concat("name of the file list too long: ", first_argument));
  }
  settings.list_path = first_argument;
  if (!list.open(settings.list_path, read_mode::raw)) {
    // Any name, also one with an extension, is tried once more with ".lst".
    settings.list_path += ".lst";
    if (!list.open(settings.list_path, read_mode::raw)) {
      fatal_error(102, concat("cannot open file ", first_argument, " or ", settings.list_path));
    }
  }
  settings.inputs.file_list = list.identity();

  if (settings.date_in_title) {
    std::string date;
    if (file_date_text(settings.list_path, date) == 0) {
      out.print("\n appending date to titlebar : ", date);
      ipf_escape(date, line_limit);
      settings.title_date = date;
    } else {
      // No date is no error: the title goes without one.
      out.print("\n cannot get date of file ", settings.list_path);
    }
  }
  settings.base_name = base_name_of(settings.list_path);
}

int run_program(const std::vector<std::string>& args, console& out) {
  if (args.empty()) {
    out.print(usage_screen());
    return 0;
  }
  run_settings settings;
  parse_command_line(args, settings, out);

  group_map groups;
  read_configuration_file(settings, groups, out);

  line_reader list;
  open_file_list(args[0], list, settings, out);

  area_table areas = scan_areas(list, settings, groups, out);
  write_area_list(areas, settings, out);
  write_group_list(areas, settings, out);
  if (settings.lists_only) {
    out.print("\n Success");
    out.flush();
    return 0;
  }

  output_file document;
  description_statistics statistics = write_ipf_document(list, settings, areas, document, out);
  // The document is complete only once it is safely on disk.
  document.close();
  out.print("\n longest file-description: ", statistics.longest_description, " (",
            statistics.longest_escaped_description, ") bytes");
  out.print("\n Success");
  return 0;
}

int run_main(const std::vector<std::string>& args, std::FILE* output, std::FILE* errors) {
  console out(output);
  int status;
  try {
    status = run_program(args, out);
  } catch (const run_error& error) {
    std::string report = error_report(error);
    std::fwrite(report.data(), 1, report.size(), errors);
    std::fflush(errors);
    status = error.code;
  }
  out.flush();
  return status;
}

}  // namespace virlo
