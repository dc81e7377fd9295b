#include "check/check.h"

#include <cstring>
#include <optional>

#include "base/console.h"
#include "base/errors.h"
#include "base/text.h"
#include "base/version.h"
#include "check/config_check.h"
#include "check/document_check.h"
#include "check/field_findings.h"
#include "check/findings.h"
#include "check/layout_findings.h"
#include "check/list_check.h"
#include "io/code_page.h"
#include "io/file_list.h"
#include "io/output_file.h"
#include "io/whole_file.h"
#include "io/wide_text.h"
#include "run/run.h"
#include "suggest/suggest.h"

namespace virlo {
namespace {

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
  return concat(count, " ", count == 1 ? one : many);
}

void write(std::FILE* stream, const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stream);
}

// Takes the files of a run and keeps nothing of them.
class nothing_written final : public output_observer {
 public:
  void file_begun(const std::string&) override {}
  void written(std::string_view) override {}
  void file_ended() override {}
};

// Hands what the content reader reads to each of the checkers, in order.
class all_observers final : public content_observer {
 public:
  void add(content_observer& observer) { observers_.push_back(&observer); }
  void area_started(const area_entry& area) override {
    for (content_observer* observer : observers_) observer->area_started(area);
  }
  void line_read(line_kind kind, std::string_view line, std::int64_t line_number,
                 std::size_t skip_pattern) override {
    for (content_observer* observer : observers_) {
      observer->line_read(kind, line, line_number, skip_pattern);
    }
  }

 private:
  std::vector<content_observer*> observers_;
};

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
  if (request.output_path && !request.suggest_list && !request.help && !request.version) {
    write(errors, "virlo-check: -o goes with --suggest: the check itself writes no file\n");
    return std::nullopt;
  }
  return request;
}

// The check of one list: virlo's own run, looked on at, with its files
// taken by the checkers in place of the disk.
class list_check_run final : public run_observer {
 public:
  explicit list_check_run(findings& found) : found_(found) {}

  void configuration_read(const configuration& config, const options& opts) override {
    config_ = &config;
    opts_ = &opts;
    check_setting_lines(config, opts.config_path, found_);
  }

  void list_opened(const list_info& info, std::int64_t size, const config_texts& texts) override {
    empty_list_ = size == 0;
    list_path_ = info.list_path;
    texts_ = &texts;
    check_code_page_texts(*config_, texts, false, opts_->config_path, info.list_path, found_);
  }

  void list_scanned(const scan_result& scan, const list_info& info) override {
    check_code_page_texts(*config_, *texts_, true, opts_->config_path, info.list_path, found_);
    check_groups(*config_, opts_->config_path, scan.areas, info.list_path, found_);
    check_area_names(scan.areas, config_->layout, info.list_path, found_);
    for (std::int64_t line : scan.empty_name_lines) {
      found_.add(info.list_path, line, severity::note,
                 "the area header here gives an empty area name; no area is made of it");
    }
    areas_ = static_cast<std::int64_t>(scan.areas.size());
    counts_.areas = areas_;
    lists_only_ = opts_->lists_only;
    if (lists_only_) return;
    // The document as virlo would write it, read by the checkers as it goes.
    lines_.emplace(config_->layout, *config_, info.list_path, opts_->config_path);
    layout_.emplace(config_->layout, info.list_path);
    reading_.add(*lines_);
    reading_.add(*layout_);
    if (reads_entry_fields(config_->layout)) {
      fields_.emplace(config_->layout, info.list_path);
      reading_.add(*fields_);
    }
    if (opts_->html_document) {
      // The web page knows no limits of IPF compilers, but its code page.
      std::optional<code_page> page =
          code_page::load(config_->layout.code_page.value_or(default_code_page));
      if (page) lines_->check_code_page(*page);
    }
    list_path_ = info.list_path;
  }

  content_observer* document_reader(const document_plan& plan) override {
    if (!opts_->html_document) {
      document_text_.emplace(config_->layout, plan, list_path_, found_);
      reading_.add(*document_text_);
    }
    return &reading_;
  }
  output_observer* list_files() override { return &nowhere_; }
  output_observer* document_files() override {
    return document_text_ ? static_cast<output_observer*>(&*document_text_) : &nowhere_;
  }

  void document_written() override {
    lines_->report(found_);
    layout_->report(found_);
    if (fields_) {
      fields_->report(found_);
      totals_ = fields_->totals();
    }
    counts_ = lines_->counts();
    counts_.areas = areas_;  // all the list holds, also those the document leaves out
  }

  const line_counts& counts() const { return counts_; }
  // With SIZES or DATEFORMAT: the files, bytes and dates of the list.
  const std::string& totals() const { return totals_; }
  bool lists_only() const { return lists_only_; }
  // The list was opened and holds no byte; its path.
  bool empty_list() const { return empty_list_; }
  const std::string& list_path() const { return list_path_; }

 private:
  findings& found_;
  // The run's own, while it lasts.
  const configuration* config_ = nullptr;
  const options* opts_ = nullptr;
  const config_texts* texts_ = nullptr;
  bool empty_list_ = false;
  std::string list_path_;
  std::int64_t areas_ = 0;
  line_counts counts_;
  bool lists_only_ = false;
  std::optional<list_checker> lines_;
  std::optional<layout_checker> layout_;
  std::optional<field_checker> fields_;
  std::string totals_;
  std::optional<document_checker> document_text_;
  all_observers reading_;
  nothing_written nowhere_;
};

// "--suggest LIST": a configuration for the list on `output`, or with
// "-o CFG" in the file CFG, written whole once it is found; or what could not
// be found in the list on `errors`, and CFG left as it was.
int suggest_main(const std::string& list_name, const std::optional<std::string>& output_path,
                 std::FILE* output, std::FILE* errors) {
  int status = check_clean;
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
      if (inputs.contains(*output_path)) {
        write(errors, concat("virlo-check: cannot write ", *output_path, ": it is the list\n"));
        status = check_impossible;
        return;
      }
      if (int error = write_whole_file(*output_path, found.configuration); error != 0) {
        write(errors,
              concat("virlo-check: cannot write ", *output_path, ": ", std::strerror(error), "\n"));
        status = check_impossible;
        return;
      }
    } else {
      write(output, found.configuration);
    }
    for (const doubt& sign : found.doubts) {
      write(errors, concat(list.path(), ":", sign.line, ": warning: ", sign.message, "\n"));
    }
    if (!found.doubts.empty()) status = check_warnings;
  });
  if (failure) {
    write(errors, error_report(*failure));
    return check_impossible;
  }
  return status;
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
  if (request->suggest_list) {
    return suggest_main(*request->suggest_list, request->output_path, output, errors);
  }
  if (request->virlo_args.empty()) {
    write(errors, help_text());
    return check_impossible;
  }

  findings found;
  list_check_run check(found);
  console quiet(nullptr);
  if (std::optional<run_error> failure =
          failure_of([&] { run_program(request->virlo_args, quiet, &check); })) {
    // What was found up to the failure, then virlo's report of it; for an
    // empty list, where virlo finds no area, what the checker sees.
    found.print(output);
    std::fflush(output);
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
  std::string summary = concat(request->virlo_args[0], ": ", counted(counts.areas, "area", "areas"));
  if (!check.lists_only()) {
    summary += concat(", ", counted(counts.file_entries, "file entry", "file entries"), ", ",
                      counted(counts.continuations, "continuation line", "continuation lines"),
                      ", ", counted(counts.other_lines, "other line", "other lines"), ", ",
                      counted(counts.skipped_lines, "line skipped", "lines skipped"));
  }
  summary += concat("; ", found.warnings(), found.warnings() == 1 ? " warning, " : " warnings, ",
                    found.notes(), found.notes() == 1 ? " note\n" : " notes\n");
  write(output, summary);
  return found.warnings() > 0 ? check_warnings : check_clean;
}

}  // namespace virlo
