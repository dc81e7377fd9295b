/*
 * Follows one run through its stages and gathers the findings of all checkers in one place. The
 * configuration must come first, then the opened list, the scan, the reader of the document and
 * its end, since each stage uses pointers or checkers set up by the ones before. During the
 * reading, reading_ passes areas and lines to the checkers, which report only when the document is
 * written.
 */
#include "check/list_check_run.h"

#include "check/config_check.h"
#include "io/code_page.h"

namespace virlo {

void list_check_run::configuration_read(const configuration& config, const options& opts) {
  config_ = &config;
  opts_ = &opts;
  check_setting_lines(config, opts.config_path, found_);
}

void list_check_run::list_opened(const list_info& info, std::int64_t size,
                                 const config_texts& texts) {
  empty_list_ = size == 0;
  list_path_ = info.list_path;
  texts_ = &texts;
  // Called with false here and with true after the scan; texts_ is kept for that second call.
  check_code_page_texts(*config_, texts, false, opts_->config_path, info.list_path, found_);
}

void list_check_run::list_scanned(const scan_result& scan, const list_info& info) {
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
  // Without a document no line checkers are made. document_written uses them unconditionally, so
  // it must not be called after this return.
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

content_observer* list_check_run::document_reader(const document_plan& plan) {
  if (!opts_->html_document) {
    // Made only now because it needs the plan. It joins the observers last, after the checkers
    // added by the scan.
    document_text_.emplace(config_->layout, plan, list_path_, found_);
    reading_.add(*document_text_);
  }
  return &reading_;
}

output_observer* list_check_run::document_files() {
  // For a web page there is no text checker, and the files go to the observer that drops them.
  return document_text_ ? static_cast<output_observer*>(&*document_text_) : &nowhere_;
}

void list_check_run::document_written() {
  lines_->report(found_);
  layout_->report(found_);
  if (fields_) {
    fields_->report(found_);
    totals_ = fields_->totals();
  }
  counts_ = lines_->counts();
  counts_.areas = areas_;  // all the list holds, also those the document leaves out
}

}  // namespace virlo
