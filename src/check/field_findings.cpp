/*
 * Gathers figures from the file entries while the list is read and turns them into findings and a
 * summary line afterwards. area_started opens a record that line_read then fills, so an entry is
 * booked under the area begun last, and entries ahead of the first area are passed over. Sizes and
 * dates are judged only where the layout asks for them. Name and size together identify a file,
 * which is how one entry is matched with an earlier one in another area. report and totals read
 * the gathered state without changing it, so they belong after the last line.
 */
#include "check/field_findings.h"

#include <algorithm>

#include "base/text.h"
#include "reading/list_rules.h"

namespace virlo {
namespace {

// Files found in two areas that are named one by one; the rest are counted.
constexpr std::size_t duplicates_shown = 10;

std::string entries_counted(std::int64_t count) {
  return concat(with_commas(count), count == 1 ? " file entry" : " file entries");
}

}  // namespace

bool reads_entry_fields(const list_layout& layout) {
  return layout.date_format.has_value() || reads_sizes(layout);
}

void field_checker::missing::add(std::int64_t line) {
  // Only the first three lines are kept, however many entries lack the field; `count` goes on, so
  // that the finding can tell how many were left out.
  if (lines.size() < lines_shown) lines.push_back(line);
  ++count;
}

field_checker::field_checker(const list_layout& layout, const std::string& list_path)
    : layout_(layout), list_path_(list_path) {}

void field_checker::area_started(const area_entry& area) {
  areas_.push_back({area.area_name, area.header_line, {}, {}});
}

void field_checker::line_read(line_kind kind, std::string_view line, std::int64_t line_number,
                              std::size_t) {
  if (kind != line_kind::file_entry || areas_.empty()) return;
  read_entry_fields(term_of(trim_right(line), layout_), layout_, fields_);
  area_fields& area = areas_.back();
  ++files_;
  if (reads_sizes(layout_)) {
    if (fields_.size) {
      bytes_ += *fields_.size;
    } else {
      area.sizes.add(line_number);
    }
  }
  if (layout_.date_format) {
    if (fields_.date) {
      // The first date that reads sets both ends of the range, so the two optionals are filled
      // together; totals relies on that and tests first_date_ alone.
      if (!first_date_ || *fields_.date < *first_date_) first_date_ = fields_.date;
      if (!last_date_ || *fields_.date > *last_date_) last_date_ = fields_.date;
    } else {
      area.dates.add(line_number);
    }
  }
  // Without a size there is no key, so such an entry is neither remembered nor compared.
  if (!fields_.size) return;
  key_.assign(fields_.name);
  key_ += ' ';
  key_ += std::to_string(*fields_.size);
  // The area is held as an index because areas_ grows while the list is read, which could leave a
  // pointer dangling.
  const first_seen here{areas_.size() - 1, line_number};
  // try_emplace keeps the place found first. A file in areas 0, 2 and 5 therefore counts twice,
  // both times against area 0, while a repeat inside area 0 is passed over.
  const auto [found, added] = seen_.try_emplace(key_, here);
  if (added || found->second.area == here.area) return;
  if (duplicates_.size() < duplicates_shown) {
    duplicates_.push_back({std::string(fields_.name), *fields_.size, found->second, here});
  }
  ++duplicate_count_;
}

void field_checker::report(findings& found) {
  for (const area_fields& area : areas_) {
    const auto say = [&](const missing& lacking, std::string_view what) {
      if (lacking.count == 0) return;
      // front() is valid here: a count above zero means that add has stored at least one line.
      found.add(list_path_, lacking.lines.front(), severity::warning,
                concat("area ", in_quotes(area.name), ": ", entries_counted(lacking.count),
                       " without ", what, ": ", line_numbers(lacking.lines, lacking.count)));
    };
    say(area.sizes, "a size (SIZES)");
    if (layout_.date_format) {
      say(area.dates, concat("a date in the form ", *layout_.date_format, " (DATEFORMAT)"));
    }
  }
  for (const duplicate& twice : duplicates_) {
    found.add(list_path_, twice.again.line, severity::note,
              concat("the file ", in_quotes(twice.name), " (", with_commas(twice.size),
                     " bytes) is in area ", in_quotes(areas_[twice.first.area].name), " (line ",
                     twice.first.line, ") and in area ", in_quotes(areas_[twice.again.area].name),
                     " (line ", twice.again.line, ")"));
  }
  // With 12 duplicates, ten have been named above and this note counts the other 2.
  if (duplicate_count_ > static_cast<std::int64_t>(duplicates_.size())) {
    found.add(list_path_, 0, severity::note,
              concat(with_commas(duplicate_count_ - static_cast<std::int64_t>(duplicates_.size())),
                     " more files are in two areas (same name and size)"));
  }
}

std::string field_checker::totals() const {
  std::string text = concat(with_commas(files_), files_ == 1 ? " file" : " files");
  if (reads_sizes(layout_)) text += concat(", ", with_commas(bytes_), " bytes");
  if (layout_.date_format) {
    if (first_date_) {
      std::string first;
      std::string last;
      append_iso_date(first, *first_date_);
      append_iso_date(last, *last_date_);
      text += concat(", dated ", first, " to ", last);
    } else {
      text += ", no date read";
    }
  }
  return text;
}

}  // namespace virlo
