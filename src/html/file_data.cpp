/*
 * Reads the planned areas once to sum up their file entries, and words the sums for display. Each
 * entry is added to its section and, if dated, offered to a capped list of the newest files.
 * Finished sections are summed into their chapters, and the chapters into the whole, so no entry
 * is read twice. The text functions work on these sums alone.
 */
#include "html/file_data.h"

#include <algorithm>
#include <cstdio>

#include "base/text.h"
#include "reading/content_reader.h"
#include "reading/list_rules.h"

namespace virlo {
namespace {

// Whether `a` goes before `b` among the newest: a later date, or of one
// date the earlier line.
bool newer(const newest_file& a, const newest_file& b) {
  if (a.date != b.date) return a.date > b.date;
  return a.line < b.line;
}

void keep_if_newest(std::vector<newest_file>& newest, newest_file file) {
  // The list is sorted, so once it is full a file that doesn't go before the last one can be
  // dropped without a search.
  if (newest.size() == newest_files_max && !newer(file, newest.back())) return;
  const auto at = std::upper_bound(newest.begin(), newest.end(), file, newer);
  newest.insert(at, std::move(file));
  if (newest.size() > newest_files_max) newest.pop_back();
}

}  // namespace

bool shows_file_data(const list_layout& layout) {
  return reads_sizes(layout) || layout.date_format.has_value() || layout.link.has_value();
}

void data_totals::add(const entry_fields& fields) {
  ++files;
  // An entry without a readable size still counts as a file but adds no bytes.
  if (fields.size) bytes += *fields.size;
  if (fields.date && (!newest || *fields.date > *newest)) newest = fields.date;
}

void data_totals::add(const data_totals& more) {
  files += more.files;
  bytes += more.bytes;
  if (more.newest && (!newest || *more.newest > *newest)) newest = more.newest;
}

page_data gather_page_data(file_list& list, const list_layout& layout, const area_table& areas,
                           const document_plan& plan) {
  page_data data;
  data.sizes = reads_sizes(layout);
  data.dates = layout.date_format.has_value();
  data.sections.resize(plan.sections.size());
  data.chapters.resize(plan.chapters.size());
  // With LINK alone nothing is summed, so the list isn't read; the vectors already have their full
  // length and can be indexed.
  if (!data.sizes && !data.dates) return data;
  content_reader content(list, layout);
  entry_fields fields;
  entry_line entry;
  for (std::size_t s = 0; s < plan.sections.size(); ++s) {
    content.start_area(areas[plan.sections[s].area]);
    // The intro lines are passed over to reach the entries.
    for (std::string_view line; content.next_intro_line(line);) {
    }
    for (entry_kind kind; (kind = content.next_entry(entry)) != entry_kind::end;) {
      if (kind != entry_kind::file_entry) continue;
      read_entry_fields(entry.term, layout, fields);
      data.sections[s].add(fields);
      if (fields.date) {
        keep_if_newest(data.newest, {*fields.date, entry.line_number, std::string(fields.name), s});
      }
    }
    data.chapters[plan.sections[s].chapter].add(data.sections[s]);
  }
  for (const data_totals& chapter : data.chapters) data.whole.add(chapter);
  return data;
}

std::string readable_size(std::int64_t bytes) {
  if (bytes < 1024) return concat(bytes, bytes == 1 ? " byte" : " bytes");
  const char* units[] = {"KB", "MB", "GB", "TB", "PB", "EB"};
  double value = static_cast<double>(bytes) / 1024;
  std::size_t unit = 0;
  // 3565158 bytes give 3481.6 KB, then 3.4 MB; the second test stops at the last unit. From 100 up
  // the decimal is dropped: 204800 bytes are "200 KB".
  while (value >= 1024 && unit + 1 < std::size(units)) {
    value /= 1024;
    ++unit;
  }
  char text[32];
  std::snprintf(text, sizeof text, value < 100 ? "%.1f %s" : "%.0f %s", value, units[unit]);
  return text;
}

std::string totals_text(const data_totals& totals, const page_data& data) {
  std::string text = concat(with_commas(totals.files), totals.files == 1 ? " file" : " files");
  if (data.sizes) text += concat(", ", readable_size(totals.bytes));
  // Without a dated file the date part is left out.
  if (data.dates && totals.newest) {
    text += ", newest ";
    append_iso_date(text, *totals.newest);
  }
  return text;
}

}  // namespace virlo
