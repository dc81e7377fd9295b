/*
 * Carries out the command line of virlo-check. read_request separates the checker's own options
 * from virlo's, and check_main then shows the help or version, suggests a configuration, or makes
 * a run of virlo with a list_check_run attached that gathers findings. Results go to one stream
 * and messages about failures to the other. A run_error is caught by failure_of and becomes a
 * report and the status check_impossible, so the caller just has to pass the returned status on.
 */
#include "check/check.h"

#include <cstring>
#include <optional>

#include "base/console.h"
#include "base/errors.h"
#include "base/text.h"
#include "base/version.h"
#include "check/findings.h"
#include "check/list_check_run.h"
#include "io/file_list.h"
#include "io/output_file.h"
#include "io/whole_file.h"
#include "io/wide_text.h"
#include "run/run.h"
#include "suggest/suggest.h"

namespace virlo {
namespace {

// Goes to standard output with status 0 when asked for, but to the error stream with status 2 when
// the command line names nothing to check.
std::string help_text() {
  return concat(
      "usage: virlo-check LIST [/c CFG | --config CFG] [virlo's options]\n"
      "       virlo-check --suggest LIST [-o CFG | --output CFG]\n"
      "\n"
      "Reads the configuration (virlo.cfg unless /c or --config names another) and the\n"
      "file list as virlo does, writes no file, and prints what it finds:\n"
      "  FILE:LINE: warning: ...   most likely makes the document wrong\n"
      "  FILE:LINE: note: ...      how a line is read, where that may not be meant\n"
      "and a summary line. virlo's options (/split, /nu, /d, /a, /html, /json, a\n"
      "system name) check the run they would make.\n"
      "\n"
      "  --suggest LIST   print a configuration for LIST, found from the list alone;\n"
      "                   its doubts go to standard error as warnings\n"
      "  -o CFG, --output CFG\n"
      "                   write that configuration to CFG, in place of standard\n"
      "                   output, and only when one is found: CFG is otherwise\n"
      "                   left as it was\n"
      "  --help           show this text\n"
      "  --version        show the version\n"
      "\n"
      "Exit status: 0 no warning, 1 warnings, 2 the list cannot be checked (with\n"
      "virlo's numbered report on standard error).\n");
}

// "1 area", "2 areas".
std::string counted(std::int64_t count, std::string_view one, std::string_view many) {
  // Only exactly 1 takes the singular, so none is "0 areas".
  return concat(count, " ", count == 1 ? one : many);
}

void write(std::FILE* stream, const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stream);
}

// The command line once sorted. When an option of the checker is repeated, the last one counts.
struct check_request {
  std::vector<std::string> virlo_args;  // the list first, then virlo's options
  bool help = false;
  bool version = false;
  std::optional<std::string> suggest_list;
  std::optional<std::string> output_path;  // "-o": where --suggest writes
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
    } else if (arg == "--config" || arg == "--suggest" || arg == "-o" || arg == "--output") {
      if (i + 1 == args.size()) {
        write(errors, concat("virlo-check: ", arg, " needs a file name\n"));
        return std::nullopt;
      }
      // Passed on in virlo's own spelling and in its place: LIST --config my.cfg /nu becomes LIST
      // /c my.cfg /nu. The ++i steps over the argument, so a file name that looks like an option
      // is not read as one.
      if (arg == "--config") {
        request.virlo_args.push_back("/c");
        request.virlo_args.push_back(args[++i]);
      } else if (arg == "--suggest") {
        request.suggest_list = args[++i];
      } else {
        request.output_path = args[++i];
      }
    } else {
      request.virlo_args.push_back(arg);
    }
  }
  // Tested after the loop, so -o may stand before or after --suggest. With --help or --version it
  // is let through, as those write nothing to it.
  if (request.output_path && !request.suggest_list && !request.help && !request.version) {
    write(errors, "virlo-check: -o goes with --suggest: the check itself writes no file\n");
    return std::nullopt;
  }
  return request;
}

// "--suggest LIST": a configuration for the list on `output`, or with
// "-o CFG" in the file CFG, written whole once it is found; or what could not
// be found in the list on `errors`, and CFG left as it was.
int suggest_main(const std::string& list_name, const std::optional<std::string>& output_path,
                 std::FILE* output, std::FILE* errors) {
  int status = check_clean;
  // The work runs inside failure_of so that a run_error thrown anywhere in it comes back as a
  // value. A return in the lambda leaves only the lambda, which is why the outcome is kept in
  // `status`.
  std::optional<run_error> failure = failure_of([&] {
    console quiet(nullptr);
    file_list list;
    input_files inputs;
    open_file_list(list_name, options{}, list, inputs, quiet);
    refuse_wide_text(list, default_code_page);
    const suggestion found = suggest_configuration(list);
    if (!found.found) {
      write(errors, concat("virlo-check: ", list.path(), ": ", found.problem, "\n"));
      status = check_impossible;
      return;
    }
    if (output_path) {
      // `inputs` was filled when the list was opened; without this test, -o naming the list would
      // overwrite it with the configuration.
      if (inputs.contains(*output_path)) {
        write(errors, concat("virlo-check: cannot write ", *output_path, ": it is the list\n"));
        status = check_impossible;
        return;
      }
      // The result is an errno value, 0 for success, which strerror turns into words.
      if (int error = write_whole_file(*output_path, found.configuration); error != 0) {
        write(errors,
              concat("virlo-check: cannot write ", *output_path, ": ", std::strerror(error), "\n"));
        status = check_impossible;
        return;
      }
    } else {
      write(output, found.configuration);
    }
    // Reached only once the configuration is out, so a failed write reports no doubts. They go to
    // the error stream, which keeps a configuration on the output stream free of them.
    for (const doubt& sign : found.doubts) {
      write(errors, concat(list.path(), ":", sign.line, ": warning: ", sign.message, "\n"));
    }
    // Doubts raise the status to 1 although the configuration was written.
    if (!found.doubts.empty()) status = check_warnings;
  });
  if (failure) {
    write(errors, error_report(*failure));
    return check_impossible;
  }
  return status;
}

}  // namespace

// When several are given, help comes before version, and version before --suggest; a normal check
// is made only when none of them is there.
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
  if (request->suggest_list) {
    return suggest_main(*request->suggest_list, request->output_path, output, errors);
  }
  if (request->virlo_args.empty()) {
    write(errors, help_text());
    return check_impossible;
  }

  // `check` reports into `found`, so `found` is built first and outlives it.
  findings found;
  list_check_run check(found);
  console quiet(nullptr);
  if (std::optional<run_error> failure =
          failure_of([&] { run_program(request->virlo_args, quiet, &check); })) {
    // What was found up to the failure, then virlo's report of it; for an
    // empty list, where virlo finds no area, what the checker sees.
    found.print(output);
    // Pushes the findings out before the report, so that they come first where both streams end in
    // the same place.
    std::fflush(output);
    // Only this error, and only for an empty list, gets the plainer message; any other failure
    // keeps virlo's numbered report.
    if (check.empty_list() && failure->code == code_number(error_code::no_areas)) {
      write(errors, concat("virlo-check: ", check.list_path(), ": the list is empty\n"));
    } else {
      write(errors, error_report(*failure));
    }
    return check_impossible;
  }
  found.print(output);
  if (!check.totals().empty()) {
    write(output, concat(request->virlo_args[0], ": ", check.totals(), "\n"));
  }
  const line_counts& counts = check.counts();
  std::string summary =
      concat(request->virlo_args[0], ": ", counted(counts.areas, "area", "areas"));
  // When the run only lists, the counts of lines are left out and the areas are followed directly
  // by the warnings and notes.
  if (!check.lists_only()) {
    summary += concat(", ", counted(counts.file_entries, "file entry", "file entries"), ", ",
                      counted(counts.continuations, "continuation line", "continuation lines"),
                      ", ", counted(counts.other_lines, "other line", "other lines"), ", ",
                      counted(counts.skipped_lines, "line skipped", "lines skipped"));
  }
  // A whole summary reads "LIST: 2 areas, 10 file entries, 3 continuation lines, 1 other line, 0
  // lines skipped; 1 warning, 2 notes".
  summary += concat("; ", found.warnings(), found.warnings() == 1 ? " warning, " : " warnings, ",
                    found.notes(), found.notes() == 1 ? " note\n" : " notes\n");
  write(output, summary);
  // Notes do not change the status: a run with notes alone ends with 0.
  return found.warnings() > 0 ? check_warnings : check_clean;
}

}  // namespace virlo
