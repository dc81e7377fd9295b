#include "run/run.h"

#include <cerrno>
#include <exception>

#include "base/errors.h"
#include "base/file_names.h"
#include "config/configuration.h"
#include "html/html_document.h"
#include "io/file_date.h"
#include "io/line_reader.h"
#include "io/output_file.h"
#include "ipf/ipf_document.h"
#include "ipf/ipf_escape.h"
#include "lists/area_lists.h"
#include "run/command_line.h"
#include "scan/area_scan.h"

namespace virlo {
namespace {

configuration read_configuration_file(const std::string& path, input_files& inputs, console& out) {
  if (path.size() > path_max) fatal_error(error_code::configuration_path_too_long, {path});
  line_reader file;
  if (!file.open(path, read_mode::text)) {
    int error = errno;
    fatal_file_error(error_code::cannot_open_configuration, error, {path});
  }
  inputs.configuration = file.identity();
  out.print(" reading ", path, " ");
  out.flush();
  return read_configuration(file, path, out);
}

// Writes the report of a run that ended with `error` and gives its code.
int report(const run_error& error, std::FILE* errors) {
  std::string text = error_report(error);
  std::fwrite(text.data(), 1, text.size(), errors);
  std::fflush(errors);
  return error.code;
}

}  // namespace

void open_configuration(const std::string& path, line_reader& file, input_files& inputs) {
  if (path.size() > path_max) fatal_error(error_code::configuration_path_too_long, {path});
  if (!file.open(path, read_mode::text)) {
    int error = errno;
    fatal_file_error(error_code::cannot_open_configuration, error, {path});
  }
  inputs.configuration = file.identity();
}

list_info open_file_list(const std::string& first_argument, const options& opts, file_list& list,
                         input_files& inputs, console& out) {
  if (first_argument.size() > path_max) {
    fatal_error(error_code::list_path_too_long, {first_argument});
  }
  list_info info;
  info.list_path = first_argument;
  if (!list.open(info.list_path)) {
    // Any name, also one with an extension, is tried once more with ".lst".
    info.list_path += ".lst";
    if (!list.open(info.list_path)) {
      int error = errno;
      fatal_file_error(error_code::cannot_open_list, error, {first_argument, info.list_path});
    }
  }
  inputs.file_list = list.identity();

  if (opts.date_in_title) {
    std::string date;
    if (file_date_text(info.list_path, date) == 0) {
      out.print("\n appending date to titlebar : ", date);
      info.plain_title_date = date;
      ipf_escape(date, line_limit);
      info.title_date = date;
    } else {
      // No date is no error: the title goes without one.
      out.print("\n cannot get date of file ", info.list_path);
    }
  }
  info.base_name = base_name_of(info.list_path);
  return info;
}

int run_program(const std::vector<std::string>& args, console& out,
                const run_settings& settings) {
  if (args.empty()) {
    out.print(usage_screen());
    return 0;
  }
  const options opts = parse_command_line(args, out);
  input_files inputs;
  const configuration config = read_configuration_file(opts.config_path, inputs, out);

  file_list list;
  const list_info info = open_file_list(args[0], opts, list, inputs, out);
  const scan_result scan =
      scan_areas(list, config.layout, config.groups, out, settings.two_threads_from);

  write_area_list(scan.areas, info, inputs, out);
  out.print("\n sorting Groups");
  out.flush();
  const area_table grouped = group_areas(scan.areas);
  write_group_list(grouped, info, inputs, out);
  if (opts.lists_only) {
    out.print("\n Success");
    out.flush();
    return 0;
  }

  output_file document;
  if (opts.html_document) {
    const html_source source{config.layout, grouped, scan.trailer, opts, info, inputs};
    const html_statistics statistics = write_html_document(list, source, document, out);
    document.close();
    out.print("\n longest file-description: ", statistics.longest_description, " (",
              statistics.longest_written_description, ") bytes");
    // Said only when it happened: a byte is never dropped unseen.
    if (statistics.replaced_bytes != 0) {
      out.print("\n ", statistics.replaced_bytes, " bytes not in code page ", statistics.code_page,
                " written as U+FFFD");
    }
    out.print("\n Success");
    return 0;
  }
  document_source source{config.layout, grouped, scan.trailer, opts, info, inputs};
  source.later_bodies_from = settings.two_threads_from;
  const description_statistics statistics = write_ipf_document(list, source, document, out);
  // The document is complete only once it is safely on disk.
  document.close();
  out.print("\n longest file-description: ", statistics.longest_description, " (",
            statistics.longest_escaped_description, ") bytes");
  out.print("\n Success");
  return 0;
}

int run_main(const std::vector<std::string>& args, std::FILE* output, std::FILE* errors,
             const run_settings& settings) {
  console out(output);
  int status;
  try {
    status = run_program(args, out, settings);
  } catch (const run_error& error) {
    status = report(error, errors);
  } catch (const std::exception& failure) {
    // Not a failure the program knows: still a numbered report, and the
    // output files keep what was written, as after any other error.
    status = report({code_number(error_code::internal_error),
                     error_message(error_code::internal_error, {failure.what()}), 0},
                    errors);
  } catch (...) {
    status = report({code_number(error_code::internal_error),
                     error_message(error_code::internal_error, {"unknown exception"}), 0},
                    errors);
  }
  out.flush();
  return status;
}

}  // namespace virlo
