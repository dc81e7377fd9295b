/*
 * Runs the conversion of one list in-process and gathers what the archive keeps of it. read_list
 * builds an observer that passes the run's events to the checker, which fills the findings, and
 * hands the run the row writer as its catalogue taker. When the run is over, its outcome is judged
 * in a fixed order: a failure of the row writer, a failure of the run, a list without areas, and
 * last a list that was read.
 */
#include "archive/list_reading.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <vector>

#include "base/console.h"
#include "base/text.h"
#include "check/findings.h"
#include "check/list_check_run.h"
#include "run/command_line.h"
#include "run/run.h"

namespace virlo {
namespace {

// The checking run with the catalogue taken into the archive.
class archive_run final : public run_observer {
 public:
  archive_run(findings& found, catalogue_rows& rows) : check_(found), rows_(rows) {}

  void configuration_read(const configuration& config, const options& opts) override {
    check_.configuration_read(config, opts);
  }
  void list_opened(const list_info& info, std::int64_t size, const config_texts& texts) override {
    check_.list_opened(info, size, texts);
  }
  void list_scanned(const scan_result& scan, const list_info& info) override {
    check_.list_scanned(scan, info);
  }
  content_observer* document_reader(const document_plan& plan) override {
    return check_.document_reader(plan);
  }
  output_observer* list_files() override { return check_.list_files(); }
  output_observer* document_files() override { return check_.document_files(); }
  void document_written() override { check_.document_written(); }
  // The one call not passed to the checker: the catalogue goes to the archive's rows.
  catalogue_handler* catalogue_taker() override { return &rows_; }

 private:
  list_check_run check_;
  catalogue_rows& rows_;
};

// The report of `found` as the checker prints it, its first `kept` lines.
std::string first_findings(findings& found, std::size_t kept) {
  char* text = nullptr;
  std::size_t size = 0;
  std::FILE* stream = open_memstream(&text, &size);
  if (stream == nullptr) return {};
  found.print(stream);
  // The buffer and its size are settled only once the stream is closed, and the buffer is then
  // ours to free.
  std::fclose(stream);
  std::string report(text, size);
  std::free(text);
  std::size_t end = 0;
  // Each round moves the end past one newline: for "a\nb\nc\n" and two lines kept it goes to 2,
  // then 4, and "a\nb\n" is returned. A shorter report is returned whole.
  for (std::size_t lines = 0; lines < kept && end < report.size(); ++lines) {
    const std::size_t line_end = report.find('\n', end);
    end = line_end == std::string::npos ? report.size() : line_end + 1;
  }
  return report.substr(0, end);
}

void replace_all(std::string& text, const std::string& from, const std::string& to) {
  // An empty text would be found at every position, without end.
  if (from.empty() || from == to) return;
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

}  // namespace

std::string one_line_report(const std::string& report) {
  std::string line;
  std::size_t start = 0;
  while (start <= report.size()) {
    std::size_t end = report.find('\n', start);
    // The last line may lack a newline; its end is then the report's size, and the start set from
    // it ends the loop. Blank lines add nothing: "a\n\n  b\n" becomes "a; b".
    if (end == std::string::npos) end = report.size();
    std::string_view part = trim_right(std::string_view(report).substr(start, end - start));
    part = skip_leading_blanks(part);
    if (!part.empty()) {
      if (!line.empty()) line += "; ";
      line += part;
    }
    start = end + 1;
  }
  return line;
}

list_reading read_list(database& db, catalogue_statements& statements, std::int64_t list_id,
                       const list_run& run) {
  list_reading reading;
  // Declared before the observer, which refers to both the findings and the rows, so they outlive
  // it.
  findings found;
  catalogue_rows rows(statements, db, list_id, run.system_name);
  archive_run observer(found, rows);
  console quiet(nullptr);
  std::optional<run_error> failure = failure_of([&] {
    options opts = parse_command_line(
        {run.path, run.system_name, "/c", run.config_path, "/html", "/json"}, quiet);
    run_conversion(run.path, opts, quiet, &observer);
  });
  // Comes before the run's own failure is looked at: trouble in storing the rows must reach the
  // caller as an exception and not be recorded as a reason to skip the list.
  if (rows.failure()) std::rethrow_exception(rows.failure());
  reading.summary = rows.summary();
  if (failure) {
    reading.skipped = one_line_report(error_report(*failure));
    replace_all(*reading.skipped, run.config_path, run.config_shown);
    return reading;
  }
  // A run can succeed and still find nothing, so this is checked apart from failures. A skipped
  // list keeps its summary but gets no findings or counts.
  if (reading.summary.areas == 0) {
    reading.skipped = "no areas: the configuration finds no area header in the list";
    return reading;
  }
  reading.warnings = found.warnings();
  reading.notes = found.notes();
  reading.findings = first_findings(found, findings_kept);
  // With the colon, only the path in front of a position or message is replaced, not each mention
  // of it.
  replace_all(reading.findings, run.config_path + ":", run.config_shown + ":");
  return reading;
}

}  // namespace virlo
