/*
 * Counts what the document reads and turns the counts into warnings and notes in report, which
 * runs once the reading is over. line_read sorts lines by kind: entries and continuations fill
 * tables indexed by name length or column, while other lines are kept with their area and tested
 * for a wider name or a short indent. report then judges a new width or indent by summing slots of
 * these tables, without reading the list again. Bytes are looked at only if check_code_page was
 * called before the reading. Line numbers of 0 mean that nothing was found yet.
 */
#include "check/list_check.h"

#include <algorithm>

#include "base/text.h"
#include "model/setting_keys.h"
#include "reading/list_rules.h"

namespace virlo {
namespace {

std::string lines_word(std::int64_t count) { return count == 1 ? "line" : "lines"; }

}  // namespace

// Keeps references to the layout and the configuration, so both must outlive the checker, while
// the paths are copied. Each SKIP pattern gets one counter, at the index it has in the layout.
list_checker::list_checker(const list_layout& layout, const configuration& config,
                           const std::string& list_path, const std::string& config_path)
    : layout_(layout),
      config_(config),
      list_path_(list_path),
      config_path_(config_path),
      skipped_by_pattern_(layout.skip_patterns.size()) {}

// Stores the area before it, then starts afresh. Resetting previous_ and after_wide_ keeps the
// first lines of an area from counting as followers of an entry in another area.
void list_checker::area_started(const area_entry& area) {
  end_area();
  ++counts_.areas;
  current_ = {};
  current_.name = area.area_name;
  current_.header_line = area.header_line;
  previous_ = line_kind::intro;
  after_wide_ = false;
}

void list_checker::end_area() {
  // The copy must come before the move: an area with both kinds of findings goes into both lists,
  // and the move leaves current_ without its contents. Before the first area the counts are 0 and
  // nothing is stored.
  if (current_.unconverted_count > 0) areas_with_unconverted_.push_back(current_);
  if (current_.other_count > 0) areas_with_terms_.push_back(std::move(current_));
  current_ = {};
}

// The bytes of a line the web page shows, for the code page.
void list_checker::look_at_bytes(std::string_view line, std::int64_t line_number,
                                 area_lines_found& part) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    const auto byte = static_cast<unsigned char>(line[i]);
    if (byte < 0x80) continue;
    // Counted before the page is asked, so that bytes converted today are in the table too:
    // report_code_page needs them to see what another page would lose.
    ++bytes_written_[byte];
    if (code_page_->converts(byte)) continue;
    // Only the first places are kept for the message; the count goes on, so the message can tell
    // how many more there are. Columns start at 1.
    if (part.unconverted.size() < lines_shown)
      part.unconverted.push_back({line_number, i + 1, byte});
    ++part.unconverted_count;
    // Areas may be read in another order than they stand in the list, so a later call can bring a
    // smaller line number.
    if (first_unconverted_line_ == 0 || line_number < first_unconverted_line_) {
      first_unconverted_line_ = line_number;
    }
  }
}

// Needs a part with at least one kept place, which the callers ensure by testing
// unconverted_count, and a code page. The byte is written as two hex digits from its upper and
// lower four bits: 0x9F gives digits[9] and digits[15].
void list_checker::report_unconverted(const area_lines_found& part, findings& found) const {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string places;
  for (const byte_place& place : part.unconverted) {
    places += concat(places.empty() ? "" : ", ", "line ", place.line, " column ", place.column,
                     " (0x", std::string_view(&digits[place.byte >> 4], 1),
                     std::string_view(&digits[place.byte & 0xF], 1), ")");
  }
  if (part.unconverted_count > static_cast<std::int64_t>(part.unconverted.size())) {
    places +=
        concat(" and ", part.unconverted_count - static_cast<std::int64_t>(part.unconverted.size()),
               " more (", part.unconverted_count, " in all)");
  }
  found.add(list_path_, part.unconverted.front().line, severity::warning,
            concat(part.name, ": bytes that code page ", code_page_->number(),
                   " does not convert become U+FFFD on the web page: ", places));
}

void list_checker::line_read(line_kind kind, std::string_view line, std::int64_t line_number,
                             std::size_t skip_pattern) {
  // Skipped and blank lines are left out, as their bytes do not count as shown. The head and the
  // trailer belong to no area and have their own collections, so their bytes are not charged to
  // current_.
  if (code_page_ && kind != line_kind::skipped && kind != line_kind::blank) {
    look_at_bytes(line, line_number,
                  kind == line_kind::head      ? head_
                  : kind == line_kind::trailer ? trailer_
                                               : current_);
  }
  switch (kind) {
    case line_kind::file_entry: {
      ++counts_.file_entries;
      // Lengths beyond the table share its last slot, which keeps the index in range.
      ++name_lengths_[std::min(name_end_column(line, layout_), name_lengths_.size() - 1)];
      // Where the field after the name begins: a wider name field must end before it.
      std::size_t column = name_blank_column(layout_);
      while (column <= line.size() && line[column - 1] == ' ') ++column;
      // With a name field of 12 columns the search starts in column 13; if 13 and 14 are blank and
      // 15 is not, slot 15 is counted. A line that ends in blanks gives the column after its end.
      ++next_field_columns_[std::min(column, next_field_columns_.size() - 1)];
      after_wide_ = false;
      break;
    }
    case line_kind::continuation: {
      ++counts_.continuations;
      // The first column before the text column that is no blank, if any.
      const std::size_t text_column = continuation_text_column(layout_);
      std::size_t column = continuation_prefix(layout_) + 1;
      while (column < text_column && column <= line.size() && line[column - 1] == ' ') ++column;
      // The search stops at the text column or the end of the line, so both are tested again
      // before the byte is read. A control character ends the search but is not counted as a mark.
      if (column < text_column && column <= line.size() && !is_blank_or_control(line[column - 1])) {
        ++marked_columns_[std::min(column, marked_columns_.size() - 1)];
      }
      break;
    }
    case line_kind::other: {
      ++counts_.other_lines;
      ++current_.other_count;
      const std::size_t indent = leading_blanks(line);
      // A length of 0 means that the line would not be an entry in a wider field either.
      const std::size_t width = wider_name_length(line, layout_);
      const bool wide = width > 0;
      // Plain and wide lines are listed apart, but other_count includes both; report subtracts
      // wide_count to get the plain ones.
      if (!wide && current_.other.size() < lines_shown) current_.other.push_back(line_number);
      if (wide) {
        if (current_.wide.size() < lines_shown) current_.wide.push_back(line_number);
        ++current_.wide_count;
        if (first_wide_line_ == 0 || line_number < first_wide_line_) first_wide_line_ = line_number;
        ++name_lengths_[width];
        ++wide_lines_;
        // Stays set over the followers, so that several indented lines after one wide entry are
        // all counted, until a line with less indent, a blank or skipped line, an entry or a new
        // area ends the run.
        after_wide_ = true;
      } else if (after_wide_ && indent >= continuation_prefix(layout_)) {
        ++wide_followers_;  // it continues the description of the line above
      } else {
        after_wide_ = false;
        // Only the first other line after an entry or continuation is counted, since it becomes
        // previous_ itself. Lines without indent are no candidates, and those indented as far as
        // the prefix would gain nothing from a smaller indent.
        if ((previous_ == line_kind::file_entry || previous_ == line_kind::continuation) &&
            indent > 0 && indent < continuation_prefix(layout_)) {
          // The document reads areas by group: the first line is the least.
          std::int64_t& first = first_line_of_indent_[indent];
          // The old count tells whether the slot is still empty. Taking the minimum at once would
          // keep the initial 0 forever.
          first = indents_[indent]++ == 0 ? line_number : std::min(first, line_number);
        }
      }
      break;
    }
    case line_kind::skipped:
      ++counts_.skipped_lines;
      if (skip_pattern < skipped_by_pattern_.size()) ++skipped_by_pattern_[skip_pattern];
      after_wide_ = false;
      break;
    case line_kind::blank:
      after_wide_ = false;
      break;
    case line_kind::head:
    case line_kind::intro:
    case line_kind::trailer:
      break;
  }
  // A blank line leaves previous_ alone, so an indented line after an entry and a blank line still
  // counts as following the entry. A skipped line does replace it.
  if (kind != line_kind::blank) previous_ = kind;
}

// The known code page that converts the most of the bytes written.
void list_checker::report_code_page(findings& found) const {
  if (first_unconverted_line_ == 0) return;
  auto unconverted_in = [this](const code_page& page) {
    std::int64_t count = 0;
    for (int byte = 0x80; byte < 0x100; ++byte) {
      // Weighs each byte value by how often it was written, so a page that misses one frequent
      // byte can lose to one that misses several rare ones.
      if (!page.converts(static_cast<unsigned char>(byte))) count += bytes_written_[byte];
    }
    return count;
  };
  const std::int64_t today = unconverted_in(*code_page_);
  std::optional<code_page> best;
  std::int64_t best_count = today;
  for (std::int32_t number : known_code_pages()) {
    std::optional<code_page> page = code_page::load(number);
    if (!page) continue;
    const std::int64_t count = unconverted_in(*page);
    // Strictly less: a page must beat the one in use, and of equal pages the first known one
    // stays. If 40 bytes fail today and three pages leave 5, 5 and 0, the first is chosen and then
    // the third.
    if (count < best_count) {
      best = page;
      best_count = count;
    }
  }
  if (!best) return;
  found.add(list_path_, first_unconverted_line_, severity::note,
            concat(key_text(setting_key::code_page), best->number(), " would convert ",
                   best_count == 0 ? std::string("every byte of the list")
                                   : concat("all but ", best_count, " of these bytes"),
                   " (the code page must be the one the list was written in)"));
}

void list_checker::report(findings& found) {
  // No area_started follows the last area, so it is stored here. Without this its findings would
  // be lost.
  end_area();
  if (code_page_) {
    head_.name = "the head of the list";
    trailer_.name = "the trailer";
    if (head_.unconverted_count > 0) report_unconverted(head_, found);
    for (area_lines_found& area : areas_with_unconverted_) {
      // Changes the stored name, so report is meant to run once. The copy in areas_with_terms_ is
      // a separate one and keeps the bare name for the messages below.
      area.name = concat("area ", in_quotes(area.name));
      report_unconverted(area, found);
    }
    if (trailer_.unconverted_count > 0) report_unconverted(trailer_, found);
    report_code_page(found);
  }
  for (const area_lines_found& area : areas_with_terms_) {
    if (area.wide_count > 0) {
      found.add(list_path_, area.wide.front(), severity::warning,
                concat("area ", in_quotes(area.name), ": lines that look like file entries with a ",
                       "name wider than the name field (", name_blank_column(layout_) - 1,
                       " columns) become terms of their own: ",
                       line_numbers(area.wide, area.wide_count)));
    }
    // With 7 other lines of which 3 are wide, 4 are plain. The first message lists the wide ones,
    // this one the rest.
    const std::int64_t plain = area.other_count - area.wide_count;
    if (plain > 0) {
      found.add(list_path_, area.other.front(), severity::note,
                concat("area ", in_quotes(area.name), ": ", area.wide_count > 0 ? "other " : "",
                       "lines that are neither file entries nor continuations become terms of ",
                       "their own: ", line_numbers(area.other, plain)));
    }
  }

  // The field the names need, by the rule the suggestion follows too.
  const std::size_t today = name_blank_column(layout_) - 1;
  const std::size_t width = name_width_needed(name_lengths_, today);
  if (wide_lines_ > 0 && width > today) {
    // The entries of today whose next field begins too early for that width.
    std::int64_t lost = 0;
    // A field of this width needs its blank in column width + 1, so an entry whose next field
    // begins there or earlier is lost. For width 14 these are slots 0 to 15; an entry with its
    // next field in column 16 stays.
    for (std::size_t column = 0; column <= width + 1; ++column) {
      lost += next_field_columns_[column];
    }
    // Those of the wider names that the field takes.
    std::int64_t taken = 0;
    // For a field of 12 columns today and 20 needed, lengths 13 to 20 are added up. A wide line of
    // length 31 stays out, and the message then says how many of the wide lines are taken.
    for (std::size_t length = today + 1; length <= width; ++length) taken += name_lengths_[length];
    std::string message = concat(
        key_text(setting_key::file_name_width), width,
        taken == wide_lines_ ? std::string(" would take the lines with wider names as file entries")
                             : concat(" would take ", taken, " of the ", wide_lines_,
                                      " lines with wider names as file entries (a name wider than ",
                                      width, " is rare)"));
    if (wide_followers_ > 0) {
      message += concat(", and ", wide_followers_, " ", lines_word(wide_followers_),
                        " after them as the continuations of their descriptions");
    }
    if (lost > 0) {
      message += concat("; but ", lost, " file ", lines_word(lost),
                        " of today would then no longer be file entries");
    }
    found.add(list_path_, first_wide_line_, severity::note, std::move(message));
  }

  // The indent most lines after entries share, if two or more do.
  std::size_t best_indent = 0;
  for (std::size_t indent = 1; indent < indents_.size(); ++indent) {
    // Slot 0 is never filled, so best_indent 0 means none and compares as 0. On a tie the smaller
    // indent stays.
    if (indents_[indent] >= 2 && indents_[indent] > indents_[best_indent]) best_indent = indent;
  }
  if (best_indent > 0) {
    std::int64_t joined = 0;
    // Deeper lines join as well: with 1 line at indent 2, 5 at 4 and 2 at 6, the best indent is 4
    // and 7 lines are joined.
    for (std::size_t indent = best_indent; indent < indents_.size(); ++indent) {
      joined += indents_[indent];
    }
    std::string message =
        concat(joined, " ", lines_word(joined), " right after file entries begin with ",
               best_indent, " or more blanks (first in line ", first_line_of_indent_[best_indent],
               "); ", key_text(setting_key::continuation_indent), best_indent,
               " would join them to the descriptions above them");
    std::int64_t marked = 0;
    // Starts right after the indent: for an indent of 4, a mark in column 5 counts, while one in
    // column 4 stands within the indent and does not.
    for (std::size_t column = best_indent + 1; column < marked_columns_.size(); ++column) {
      marked += marked_columns_[column];
    }
    if (marked > 0) {
      message += concat("; it would also keep what ", marked, " continuation ", lines_word(marked),
                        " hold before the description column");
    }
    found.add(list_path_, first_line_of_indent_[best_indent], severity::note, std::move(message));
  }

  // Each SKIP pattern, with the line that gave it.
  std::size_t pattern = 0;
  for (const setting_line& setting : config_.setting_lines) {
    // The setting lines and the patterns of the layout are in the same order, so a running index
    // pairs them. It must advance for SKIP lines alone, whichever message they get.
    if (setting.key != key_text(setting_key::skip) || pattern >= skipped_by_pattern_.size()) {
      continue;
    }
    const std::int64_t count = skipped_by_pattern_[pattern];
    // As the configuration holds it, also where it was read in the list's
    // code page.
    const std::string_view text = std::string_view(setting.text).substr(setting.key.size());
    if (count == 0) {
      found.add(config_path_, setting.line, severity::warning,
                concat("SKIP pattern ", in_quotes(text), " matches no line of ", list_path_,
                       " (it is tried on the lines of the head and the trailer, and on those ",
                       "of an area that are neither file entries nor continuations, without ",
                       "their trailing blanks)"));
    } else {
      found.add(config_path_, setting.line, severity::note,
                concat("SKIP pattern ", in_quotes(text), " leaves out ", count, " ",
                       lines_word(count), " of ", list_path_));
    }
    ++pattern;
  }
}

}  // namespace virlo
