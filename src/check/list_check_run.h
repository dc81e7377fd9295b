// The check of one list: virlo's own run, looked on at, with its files taken
// by the checkers in place of the disk. virlo-check makes it for the list it
// is given, virlo-archive for every list it reads.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/document_check.h"
#include "check/field_findings.h"
#include "check/findings.h"
#include "check/layout_findings.h"
#include "check/list_check.h"
#include "io/output_file.h"
#include "reading/content_reader.h"
#include "run/run.h"

namespace virlo {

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

// Looks on at one run (run_program or run_conversion) and adds what it finds
// to `found`; counts() and totals() once the document is written.
class list_check_run final : public run_observer {
 public:
  explicit list_check_run(findings& found) : found_(found) {}

  void configuration_read(const configuration& config, const options& opts) override;
  void list_opened(const list_info& info, std::int64_t size, const config_texts& texts) override;
  void list_scanned(const scan_result& scan, const list_info& info) override;
  content_observer* document_reader(const document_plan& plan) override;
  output_observer* list_files() override { return &nowhere_; }
  output_observer* document_files() override;
  void document_written() override;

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

}  // namespace virlo
