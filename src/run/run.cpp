#include "run/run.h"

#include <cerrno>

#include "base/file_names.h"
#include "catalogue/catalogue.h"
#include "config/configuration.h"
#include "html/html_document.h"
#include "io/code_page.h"
#include "io/file_date.h"
#include "ipf/ipf_document.h"
#include "ipf/ipf_escape.h"
#include "lists/area_lists.h"
#include "model/document_plan.h"
#include "run/command_line.h"
#include "scan/area_scan.h"

namespace virlo {
namespace {

// Reads the configuration into `config`, which the run keeps: the observer
// holds on to it from the moment it is read.
void read_configuration_file(const std::string& path, input_files& inputs, console& out,
                             const options& opts, run_observer* observer, configuration& config) {
  line_reader file;
  open_configuration(path, file, inputs);
  out.print(" reading ", path, " ");
  out.flush();
  config = parse_configuration(file, path);
  if (observer != nullptr) observer->configuration_read(config, opts);
  test_settings(config, out);
}

// Writes the document of the grouped areas: the web page or the IPF
// document, with its line of statistics.
void write_document(file_list& list, const document_source& source, console& out,
                    run_observer* observer) {
  content_observer* reader = observer != nullptr ? observer->document_reader(source.plan) : nullptr;
  output_file document(observer != nullptr ? observer->document_files() : nullptr);
  if (source.opts.html_document) {
    const html_statistics statistics = write_html_document(list, source, document, out, reader);
    document.close();
    if (observer != nullptr) observer->document_written();
    out.print("\n longest file-description: ", statistics.longest_description, " (",
              statistics.longest_written_description, ") bytes");
    // Said only when it happened: a byte is never dropped unseen.
    if (statistics.replaced_bytes != 0) {
      out.print("\n ", statistics.replaced_bytes, " bytes not in code page ", statistics.code_page,
                " written as U+FFFD");
    }
    return;
  }
  const description_statistics statistics = write_ipf_document(list, source, document, out, reader);
  // The document is complete only once it is safely on disk.
  document.close();
  if (observer != nullptr) observer->document_written();
  out.print("\n longest file-description: ", statistics.longest_description, " (",
            statistics.longest_escaped_description, ") bytes");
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

int run_program(const std::vector<std::string>& args, console& out, run_observer* observer) {
  if (std::optional<std::string> screen = screen_instead_of_run(args)) {
    out.print(*screen);
    return 0;
  }
  return run_conversion(args[0], parse_command_line(args, out), out, observer);
}

int run_conversion(const std::string& list_argument, const options& opts, console& out,
                   run_observer* observer) {
  input_files inputs;
  configuration config;
  read_configuration_file(opts.config_path, inputs, out, opts, observer, config);

  file_list list;
  const list_info info = open_file_list(list_argument, opts, list, inputs, out);
  // A configuration saved as UTF-8 for a list that is not: its texts are
  // read in the list's code page, the settings before the scan and the
  // names once the areas are known, before anything is made of them.
  config_texts texts = read_layout_texts(list, config.layout);
  if (observer != nullptr) observer->list_opened(info, list.size(), texts);
  scan_result scan =
      find_areas(list, config.layout, out, no_areas_cause(texts, opts.config_path, info.list_path));
  read_group_texts(texts, scan.areas, config);
  if (!texts.turned.empty()) {
    out.print("\n UTF-8 texts of ", opts.config_path, " read in code page ", texts.code_page, ": ",
              turned_summary(texts));
  }
  assign_groups(scan, config.groups, out);
  if (observer != nullptr) observer->list_scanned(scan, info);

  output_observer* list_files = observer != nullptr ? observer->list_files() : nullptr;
  write_area_list(scan.areas, info, inputs, out, list_files);
  out.print("\n sorting Groups");
  out.flush();
  const area_table grouped = group_areas(scan.areas);
  write_group_list(grouped, info, inputs, out, list_files);
  if (!opts.lists_only) {
    const document_plan plan = plan_document(grouped, opts.omit_undefined);
    const document_source source{config.layout, grouped, plan, scan.trailer, opts, info, inputs};
    write_document(list, source, out, observer);
    if (opts.json_catalogue) {
      catalogue_handler* taker = observer != nullptr ? observer->catalogue_taker() : nullptr;
      catalogue_statistics written;
      if (taker != nullptr) {
        written = read_catalogue(list, source, *taker);
      } else {
        // Looked on at, the catalogue is read but written nowhere.
        output_file catalogue(observer != nullptr ? observer->list_files() : nullptr);
        written = write_catalogue(list, source, catalogue, out);
      }
      out.print("\n ", written.files, " files in the catalogue");
      if (written.replaced_bytes != 0) {
        out.print("\n ", written.replaced_bytes, " bytes not in code page ",
                  config.layout.code_page.value_or(default_code_page), " written as U+FFFD");
      }
    }
  }
  out.print("\n Success");
  out.flush();
  return 0;
}

int run_main(const std::vector<std::string>& args, std::FILE* output, std::FILE* errors) {
  console out(output);
  int status = 0;
  if (std::optional<run_error> failure = failure_of([&] { status = run_program(args, out); })) {
    status = report(*failure, errors);
  }
  out.flush();
  return status;
}

}  // namespace virlo
