/*
 * Tries a layout on a whole file list and gathers the figures that tell how well it fits.
 * check_layout makes a first pass through collect_areas, which yields the areas and their header
 * positions; read_entries then goes through the head and each area in order, sorting and counting
 * the lines. On that second pass two collectors take in the lines that recur and those that may
 * begin a trailer. Both are filled only at depth findings, and a fault in the first pass ends the
 * work before any entry is read.
 */
#include "suggest/layout_check.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <unordered_map>

#include "base/text.h"
#include "reading/area_finder.h"
#include "reading/content_reader.h"
#include "reading/list_rules.h"
#include "suggest/line_shape.h"

namespace virlo {
namespace {

// Bounds of the table of recurring other lines.
constexpr std::size_t recurring_max = 512;
constexpr std::size_t recurring_per_area_max = 64;
constexpr std::size_t recurring_length_max = 120;
// The terms kept to find sizes and dates in.
constexpr std::size_t terms_max = 4096;

// The name line of each area, read again from its header line.
void read_name_lines(file_list& list, const list_layout& layout, std::vector<area_check>& areas) {
  std::string_view line;
  for (area_check& area : areas) {
    list.seek(area.entry.header_offset, area.entry.header_line, error_code::intro_read_failed);
    // Keeps the last line read: with name_line 3, two lines are passed over and the third stays.
    // Both 0 and 1 give the header line itself, as at least one line is read.
    for (std::int32_t i = 0; i < std::max(layout.name_line, 1); ++i) {
      list.read_expected(line, error_code::intro_read_failed, error_code::end_in_intro);
    }
    area.name_line_text = without_line_end(line);
  }
}

// Collects the other lines of one area into the table of recurring lines;
// they count once the area turns out to have files.
class recurring_table {
 public:
  void note(std::string_view text, std::int64_t line_number, bool file_like) {
    if (text.size() > recurring_length_max) return;
    std::string pattern = numbers_as_wildcards(text);
    std::size_t literals = 0;
    for (char c : pattern) literals += c != '*' && c != ' ';
    // A pattern with fewer than four characters besides stars and blanks would match too many
    // unrelated lines to be of use.
    if (literals < 4) return;
    auto found = index_.find(pattern);
    if (found == index_.end()) {
      // A full table takes no new patterns, but those already in it go on counting.
      if (lines_.size() >= recurring_max) return;
      found = index_.emplace(pattern, lines_.size()).first;
      // The count starts at 0 because the shared code below adds this first line too.
      lines_.push_back({pattern, std::string(text), line_number, 0, 0, 0, line_number, false});
    }
    recurring_line& recurring = lines_[found->second];
    recurring.file_like = recurring.file_like || file_like;
    if (++recurring.count > 1) {
      recurring.interval = std::gcd(recurring.interval, line_number - recurring.last_line);
    }
    recurring.last_line = line_number;
    // Each pattern is listed once per area, so that end_area adds one to its areas however often
    // it occurred there.
    if (in_area_.size() < recurring_per_area_max &&
        std::find(in_area_.begin(), in_area_.end(), found->second) == in_area_.end()) {
      in_area_.push_back(found->second);
    }
  }
  // Must be called after every area, with or without files; otherwise its patterns would be
  // credited to the next one.
  void end_area(bool has_files) {
    if (has_files) {
      for (std::size_t i : in_area_) ++lines_[i].areas;
    }
    in_area_.clear();
  }
  // Ends the use of the table: index_ still holds positions in the vector moved out, so no note
  // may follow.
  std::vector<recurring_line> take() { return std::move(lines_); }

 private:
  std::vector<recurring_line> lines_;
  std::unordered_map<std::string, std::size_t> index_;
  std::vector<std::size_t> in_area_;
};

// The lines after the last file line of the list, and how often the
// beginnings of lines occur among the entries of all areas: a trailer
// begins with one of those lines whose beginning occurs nowhere else.
class trailer_search {
 public:
  explicit trailer_search(const list_layout& layout) : header_start_(header_first_byte(layout)) {}
  void note_line(std::string_view text) {
    count(keys_, line_key(text));
    if (begins_like_header(text)) count(tags_, trailer_tag_of(text));
  }
  // Drops what was gathered so far, so that only lines after the last file line remain at the end.
  void note_file_line() { after_.clear(); }
  void note_last_area_line(std::string_view text, std::int64_t line_number) {
    if (after_.size() < after_max) after_.push_back({std::string(text), line_number});
  }
  void choose(layout_check& check) const {
    for (const layout_check::trailer_line& after : after_) {
      // The line itself was counted by note_line, so a count of 1 means that no other line begins
      // alike. A beginning that found the table full has no count and is not offered.
      const bool unique =
          occurs_once(keys_, line_key(after.text)) ||
          (begins_like_header(after.text) && occurs_once(tags_, trailer_tag_of(after.text)));
      if (unique) check.after_last_file.push_back(after);
    }
  }

 private:
  static constexpr std::size_t keys_max = 4096;
  static constexpr std::size_t after_max = 8;
  using counts = std::unordered_map<std::string, std::int64_t>;

  static void count(counts& table, std::string_view key) {
    if (key.empty()) return;
    auto found = table.find(std::string(key));
    if (found != table.end()) {
      ++found->second;
    } else if (table.size() < keys_max) {
      table.emplace(key, 1);
    }
  }
  static bool occurs_once(const counts& table, std::string_view key) {
    const auto found = table.find(std::string(key));
    return found != table.end() && found->second == 1;
  }
  bool begins_like_header(std::string_view text) const {
    return header_start_ && !text.empty() && text[0] == *header_start_;
  }

  std::optional<char> header_start_;
  counts keys_;
  counts tags_;
  std::vector<layout_check::trailer_line> after_;
};

void read_entries(file_list& list, const list_layout& layout, const entry_shape& shape,
                  check_depth depth, layout_check& check) {
  const bool findings = depth == check_depth::findings;
  content_reader content(list, layout);
  std::string_view line;
  content.start_head();
  while (content.next_head_line(line)) check.head_file_lines += looks_like_file_entry(line);

  recurring_table recurring;
  trailer_search trailer(layout);
  for (std::size_t k = 0; k < check.areas.size(); ++k) {
    area_check& area = check.areas[k];
    const bool last = k + 1 == check.areas.size();
    content.start_area(area.entry);
    // The intro is read through only to bring the reader to the area's first entry.
    while (content.next_intro_line(line)) {
    }
    entry_line entry;
    for (entry_kind kind; (kind = content.next_entry(entry)) != entry_kind::end;) {
      if (kind == entry_kind::blank) continue;
      const bool file_line =
          looks_like_file_entry(entry.text) || looks_like_entry(entry.text, shape);
      if (file_line) {
        if (area.first_file_line == 0) area.first_file_line = entry.line_number;
        if (last) trailer.note_file_line();
      } else if (findings) {
        // Every line kept for the last area must be counted here as well, since choose looks for a
        // count of exactly 1.
        trailer.note_line(entry.text);
        if (last) trailer.note_last_area_line(entry.text, entry.line_number);
      }
      if (kind == entry_kind::file_entry) {
        ++area.entries;
        if (check.terms.size() < terms_max) check.terms.emplace_back(entry.term);
        // The count goes up only for entries unlike file lines, and the first of them is kept as
        // the example.
        if (!file_line && check.unlike_entries++ == 0) {
          check.first_unlike_entry = entry.line_number;
          check.first_unlike_entry_text = entry.text;
        }
        check.entries_with_tabs += entry.text.find('\t') != std::string_view::npos;
        if (!entry.description.empty()) {
          ++check.descriptions;
          check.descriptions_at_column += entry.description[0] != ' ';
        }
        for (std::string_view text; content.next_continuation(text);) ++check.continuations;
      } else if (kind == entry_kind::other) {
        ++check.others;
        if (file_line) {
          ++area.file_like_others;
          if (check.file_like_others++ == 0) {
            check.first_file_like_other = entry.line_number;
            check.first_file_like_other_text = entry.text;
          }
        }
        if (findings) recurring.note(entry.text, entry.line_number, file_line);
      }
    }
    check.entries += area.entries;
    // Goes by the first line that looks like a file line, not by area.entries, so an area whose
    // entries all look unlike files adds nothing.
    recurring.end_area(area.has_files());
  }
  check.skipped = content.skipped_lines();
  check.recurring = recurring.take();
  trailer.choose(check);
}

}  // namespace

std::string trailer_tag_of(std::string_view text) {
  constexpr std::size_t tag_max = 40;
  constexpr std::size_t run_max = 10;
  text = trim_right(text);
  std::size_t end = 0;
  while (end < text.size() && fits_configuration(text[end]) && text[end] != '\t') ++end;
  text = text.substr(0, end);
  if (text.size() < 3 || text[0] == ' ') return {};
  std::size_t run = 1;
  while (run < text.size() && text[run] == text[0]) ++run;
  // A row of three or more equal marks is cut to ten, so a later row of another length still
  // begins with the tag if it has at least that many.
  if (run >= 3 && is_mark_byte(text[0])) return std::string(text.substr(0, std::min(run, run_max)));
  // A total ends before its number: the tag holds the words before it.
  for (std::size_t at = 1; at < text.size(); ++at) {
    // "Total files: 1234" gives "Total files:". Only the first number after a blank is tried; in
    // "No 5 left" the words before it are under three bytes, so the whole text stays.
    if (text[at - 1] == ' ' && text[at] >= '0' && text[at] <= '9') {
      const std::string_view words = trim_right(text.substr(0, at));
      if (words.size() >= 3) text = words;
      break;
    }
  }
  if (text.size() > tag_max) {
    // Looks one byte past the limit, so a word that ends exactly at byte 40 is kept whole. Without
    // a blank the text is cut at 40 bytes.
    const std::size_t blank = text.substr(0, tag_max + 1).rfind(' ');
    text = trim_right(text.substr(0, blank == std::string_view::npos ? tag_max : blank));
  }
  return std::string(text);
}

std::int64_t layout_check::areas_with_files() const {
  return std::count_if(areas.begin(), areas.end(),
                       [](const area_check& area) { return area.has_files(); });
}

layout_check check_layout(file_list& list, const list_layout& layout, const entry_shape& shape,
                          check_depth depth) {
  layout_check check;
  list.seek(0, 1, error_code::head_start_read_failed);
  scan_result found;
  console quiet(nullptr);
  std::optional<run_error> fault = collect_areas(list, layout, found, quiet);
  check.trailer = found.trailer;
  check.empty_names = found.empty_names;
  for (area_entry& entry : found.areas) {
    area_check& area = check.areas.emplace_back();
    // The name is copied before the entry is moved away, which may leave area_name empty.
    area.name = entry.area_name;
    area.entry = std::move(entry);
  }
  if (fault) {
    // The program stops at the 1000th area.
    if (fault->code == code_number(error_code::too_many_areas)) {
      check.too_many_areas = true;
    } else {
      check.failure = std::move(fault);
    }
    // The areas found before the fault stay in the result, but their entry counts are 0 and their
    // name lines empty.
    return check;
  }
  if (check.areas.empty()) return check;
  read_entries(list, layout, shape, depth, check);
  if (depth == check_depth::findings) read_name_lines(list, layout, check.areas);
  return check;
}

// The line at `from` is counted too, so starting on the last line gives 1.
std::int64_t lines_to_end(file_list& list, const line_position& from) {
  list.seek(from.offset, from.line, error_code::intro_read_failed);
  std::int64_t count = 0;
  for (std::string_view line; list.read(line, error_code::scan_read_failed);) ++count;
  return count;
}

}  // namespace virlo
