/*
 * Walks the list part by part: a start method seeks to a part, then its next method hands out one
 * line per call. Within an area, next_entry and next_continuation share line_ and state_: the line
 * that ends a description has already been read, so it waits in line_ until next_entry sorts it.
 * start_area must come before both, as it sets that state and the merged offsets.
 */
#include "reading/content_reader.h"

#include <algorithm>

#include "base/text.h"
#include "reading/list_rules.h"

namespace virlo {

void content_reader::start_head() {
  // The first line is read ahead here, and line_pending_ makes next_head_line take it before
  // reading another.
  list_.seek(0, 1, error_code::head_start_read_failed);
  list_.read_expected(line_, error_code::head_start_read_failed,
                      error_code::head_start_read_failed);
  line_pending_ = true;
}

bool content_reader::next_head_line(std::string_view& line) {
  // The header test comes before the furniture test, so a header line that also matches a SKIP
  // pattern still ends the head.
  do {
    if (!line_pending_) {
      list_.read_expected(line_, error_code::head_read_failed, error_code::first_header_not_found);
    }
    line_pending_ = false;
    // The head ends where the first area header begins.
    if (is_header(line_, layout_)) return false;
  } while (pages_ && passes_furniture(line_));
  line = line_;
  tell(line_kind::head, line);
  return true;
}

void content_reader::start_area(const area_entry& area) {
  // The area's bytes, up to where the next area begins, are read at once.
  const std::int64_t area_bytes = area.end_offset < 0 ? 0 : area.end_offset - area.header_offset;
  list_.seek(area.header_offset, area.header_line, error_code::intro_read_failed, area_bytes);
  intro_lines_ = 0;
  state_ = state::first_entry;
  // Copied, as the area need not outlive its reading; most areas have none.
  merged_.assign(area.merged_headers.begin(), area.merged_headers.end());
  next_merged_ = 0;
  if (observer_ != nullptr) observer_->area_started(area);
}

bool content_reader::next_intro_line(std::string_view& line) {
  // With files_line 4 this hands out three lines and stops once intro_lines_ is 3; with 1 or less
  // there is no intro.
  if (intro_lines_ + 1 >= layout_.files_line) return false;
  list_.read_expected(line, error_code::intro_read_failed, error_code::end_in_intro);
  ++intro_lines_;
  tell(line_kind::intro, line);
  return true;
}

entry_kind content_reader::next_entry(entry_line& entry) {
  switch (state_) {
    case state::first_entry:
      if (!read_entry_line(error_code::first_entry_read_failed)) {
        list_.fail(error_code::end_before_entries);
      }
      break;
    case state::after_line:
      if (!read_entry_line(error_code::entry_read_failed)) state_ = state::ended;
      break;
    // Draining leaves the next line in line_, or the state at ended, so nothing more is read here.
    case state::gathering:
      // Continuations that were not asked for are passed over.
      for (std::string_view text; next_continuation(text);) {
      }
      break;
    case state::line_ready:
    case state::ended:
      break;
  }
  if (state_ == state::ended) return entry_kind::end;
  if (is_header(line_, layout_) || is_trailer(line_, layout_)) {
    state_ = state::ended;
    return entry_kind::end;
  }
  entry.line_number = list_.line_number();
  entry.text = trim_right(line_);
  // The untrimmed line is tested: in an entry without a description, the blank before the
  // description column may be one of the trailing blanks.
  if (is_file_entry(line_, layout_)) {
    entry.term = term_of(entry.text, layout_);
    entry.description = description_of(entry.text, layout_);
    state_ = state::gathering;
    tell(line_kind::file_entry, line_);
    return entry_kind::file_entry;
  }
  state_ = state::after_line;
  if (entry.text.empty()) {
    tell(line_kind::blank, line_);
    return entry_kind::blank;
  }
  if (std::optional<std::size_t> pattern = skip_pattern_of(entry.text, layout_)) {
    entry.skip_pattern = *pattern;
    ++skipped_lines_;
    tell(line_kind::skipped, line_, *pattern);
    return entry_kind::skipped;
  }
  tell(line_kind::other, line_);
  return entry_kind::other;
}

void content_reader::pass_merged_headers(error_code failure) {
  // A header block is the lines before the files line, and at least the
  // header line itself.
  const std::int64_t block = std::max<std::int64_t>(std::int64_t{layout_.files_line} - 1, 1);
  // Merged blocks may follow one another directly, hence the loop; their offsets must be in
  // reading order.
  while (next_merged_ < merged_.size() &&
         list_.position(error_code::no_file_position) == merged_[next_merged_]) {
    ++next_merged_;
    std::string_view passed;
    for (std::int64_t i = 0; i < block; ++i) {
      if (!list_.read(passed, failure)) return;
    }
  }
}

void content_reader::start_trailer(const line_position& trailer) {
  list_.seek(trailer.offset, trailer.line, error_code::trailer_read_failed);
}

bool content_reader::passes_furniture(std::string_view line) {
  const std::string_view text = trim_right(line);
  // Blank lines are settled before the patterns, so even a SKIP pattern of "*" leaves out only
  // those with a form feed.
  if (text.empty()) {
    if (!is_page_break(line)) return false;
    tell(line_kind::blank, line);
    return true;
  }
  const std::optional<std::size_t> pattern = skip_pattern_of(text, layout_);
  if (!pattern) return false;
  ++skipped_lines_;
  tell(line_kind::skipped, line, *pattern);
  return true;
}

bool content_reader::passes_furniture_among_entries() {
  // passes_furniture counts and tells the line, so it comes last: a line of another kind must stay
  // uncounted in line_ for next_entry to sort.
  return !is_header(line_, layout_) && !is_trailer(line_, layout_) &&
         !is_file_entry(line_, layout_) && passes_furniture(line_);
}

bool content_reader::next_trailer_line(std::string_view& line) {
  do {
    if (!list_.read(line, error_code::trailer_read_failed)) return false;
  } while (pages_ && passes_furniture(line));
  tell(line_kind::trailer, line);
  return true;
}

}  // namespace virlo
