#include "check/check.h"

#include <exception>
#include <optional>

#include "base/console.h"
#include "base/errors.h"
#include "base/text.h"
#include "base/version.h"
#include "check/config_check.h"
#include "check/document_check.h"
#include "check/findings.h"
#include "check/list_check.h"
#include "config/configuration.h"
#include "html/html_document.h"
#include "io/code_page.h"
#include "io/file_list.h"
#include "io/line_reader.h"
#include "io/output_file.h"
#include "ipf/ipf_document.h"
#include "lists/area_lists.h"
#include "run/command_line.h"
#include "run/run.h"
#include "scan/area_scan.h"
#include "suggest/suggest.h"

namespace virlo {
namespace {

std::string help_text() {
  return concat(
      "usage: virlo-check LIST [/c CFG | --config CFG] [virlo's options]\n"
      "       virlo-check --suggest LIST\n"
      "\n"
      "Reads the configuration (virlo.cfg unless /c or --config names another) and the\n"
      "file list as virlo does, writes no file, and prints what it finds:\n"
      "  FILE:LINE: warning: ...   most likely makes the document wrong\n"
      "  FILE:LINE: note: ...      how a line is read, where that may not be meant\n"
      "and a summary line. virlo's options (/split, /nu, /d, /a, /html, a system\n"
      "name) check the run they would make.\n"
      "\n"
      "  --suggest LIST   print a configuration for LIST, found from the list alone\n"
      "  --help           show this text\n"
      "  --version        show the version\n"
      "\n"
      "Exit status: 0 no warning, 1 warnings, 2 the list cannot be checked (with\n"
      "virlo's numbered report on standard error).\n");
}

void write(std::FILE* stream, const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stream);
}

// Takes the pages of a web page and keeps nothing of them.
class nothing_written final : public output_observer {
 public:
  void file_begun(const std::string&) override {}
  void written(std::string_view) override {}
  void file_ended() override {}
};

// Hands what the content reader reads to two observers.
class both_observers final : public content_observer {
 public:
  both_observers(content_observer& first, content_observer& second)
      : first_(first), second_(second) {}
  void area_started(const area_entry& area) override {
    first_.area_started(area);
    second_.area_started(area);
  }
  void line_read(line_kind kind, std::string_view line, std::int64_t line_number,
                 std::size_t skip_pattern) override {
    first_.line_read(kind, line, line_number, skip_pattern);
    second_.line_read(kind, line, line_number, skip_pattern);
  }

 private:
  content_observer& first_;
  content_observer& second_;
};

struct check_request {
  std::vector<std::string> virlo_args;  // the list first, then virlo's options
  bool help = false;
  bool version = false;
  std::optional<std::string> suggest_list;
};

// Takes the checker's own options out of `args`; the rest is virlo's
// command line. Gives nothing, after a message on `errors`, when an option
// lacks its argument.
std::optional<check_request> read_request(const std::vector<std::string>& args, std::FILE* errors) {
  check_request request;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      request.help = true;
    } else if (arg == "--version") {
      request.version = true;
    } else if (arg == "--config" || arg == "--suggest") {
      if (i + 1 == args.size()) {
        write(errors, concat("virlo-check: ", arg, " needs a file name\n"));
        return std::nullopt;
      }
      if (arg == "--config") {
        request.virlo_args.push_back("/c");
        request.virlo_args.push_back(args[++i]);
      } else {
        request.suggest_list = args[++i];
      }
    } else {
      request.virlo_args.push_back(arg);
    }
  }
  return request;
}

// The check of one list: as virlo's run, with findings in place of files.
void check_list(const std::vector<std::string>& args, findings& found, line_counts& counts,
                bool& lists_only) {
  console quiet(nullptr);
  const options opts = parse_command_line(args, quiet);
  lists_only = opts.lists_only;

  input_files inputs;
  line_reader config_file;
  open_configuration(opts.config_path, config_file, inputs);
  const configuration config = parse_configuration(config_file, opts.config_path);
  check_setting_lines(config, opts.config_path, found);
  test_settings(config, quiet);

  file_list list;
  const list_info info = open_file_list(args[0], opts, list, inputs, quiet);
  const scan_result scan =
      scan_areas(list, config.layout, config.groups, quiet, run_settings{}.two_threads_from);
  check_groups(config, opts.config_path, scan.areas, info.list_path, found);
  for (std::int64_t line : scan.empty_name_lines) {
    found.add(info.list_path, line, severity::note,
              "the area header here gives an empty area name; no area is made of it");
  }
  counts.areas = static_cast<std::int64_t>(scan.areas.size());
  if (opts.lists_only) return;

  // The document as virlo would write it, read by the checkers as it goes.
  const area_table grouped = group_areas(scan.areas);
  list_checker lines(config.layout, config, info.list_path, opts.config_path);
  if (opts.html_document) {
    // The web page knows no limits of IPF compilers, but its code page.
    std::optional<code_page> page =
        code_page::load(config.layout.code_page.value_or(default_code_page));
    if (page) lines.check_code_page(*page);
    nothing_written nowhere;
    output_file document(nowhere);
    html_source source{config.layout, grouped, scan.trailer, opts, info, inputs, &lines};
    write_html_document(list, source, document, quiet);
    document.close();
  } else {
    document_checker document_text(config.layout, info.list_path, found);
    both_observers reading(lines, document_text);
    output_file document(document_text);
    document_source source{config.layout, grouped, scan.trailer, opts, info, inputs, &reading};
    write_ipf_document(list, source, document, quiet);
    document.close();
  }
  lines.report(found);
  const std::int64_t areas = counts.areas;
  counts = lines.counts();
  counts.areas = areas;  // all the list holds, also those the document leaves out
}

// The report of a failure that is not one of the program's own.
run_error unforeseen(const std::exception& error) {
  return {code_number(error_code::internal_error),
          error_message(error_code::internal_error, {error.what()}), 0};
}

// "--suggest LIST": a configuration for the list on `output`, or what could
// not be found in it on `errors`.
int suggest_main(const std::string& list_name, std::FILE* output, std::FILE* errors) {
  try {
    console quiet(nullptr);
    file_list list;
    input_files inputs;
    open_file_list(list_name, options{}, list, inputs, quiet);
    const suggestion found = suggest_configuration(list);
    if (!found.found) {
      write(errors, concat("virlo-check: ", list.path(), ": ", found.problem, "\n"));
      return check_impossible;
    }
    write(output, found.configuration);
    return check_clean;
  } catch (const run_error& error) {
    write(errors, error_report(error));
  } catch (const std::exception& error) {
    write(errors, error_report(unforeseen(error)));
  }
  return check_impossible;
}

}  // namespace

int check_main(const std::vector<std::string>& args, std::FILE* output, std::FILE* errors) {
  std::optional<check_request> request = read_request(args, errors);
  if (!request) return check_impossible;
  if (request->help) {
    write(output, help_text());
    return check_clean;
  }
  if (request->version) {
    write(output, concat("virlo-check ", version_text, "\n"));
    return check_clean;
  }
  if (request->suggest_list) return suggest_main(*request->suggest_list, output, errors);
  if (request->virlo_args.empty()) {
    write(errors, help_text());
    return check_impossible;
  }

  findings found;
  line_counts counts;
  bool lists_only = false;
  std::optional<run_error> failure;
  try {
    check_list(request->virlo_args, found, counts, lists_only);
  } catch (const run_error& error) {
    failure = error;
  } catch (const std::exception& error) {
    failure = unforeseen(error);
  }
  if (failure) {
    // What was found up to the failure, then virlo's report of it.
    found.print(output);
    std::fflush(output);
    write(errors, error_report(*failure));
    return check_impossible;
  }
  found.print(output);
  std::string summary = concat(request->virlo_args[0], ": ", counts.areas, " areas");
  if (!lists_only) {
    summary += concat(", ", counts.file_entries, " file entries, ", counts.continuations,
                      " continuation lines, ", counts.other_lines, " other lines, ",
                      counts.skipped_lines, " lines skipped");
  }
  summary += concat("; ", found.warnings(), found.warnings() == 1 ? " warning, " : " warnings, ",
                    found.notes(), found.notes() == 1 ? " note\n" : " notes\n");
  write(output, summary);
  return found.warnings() > 0 ? check_warnings : check_clean;
}

}  // namespace virlo
