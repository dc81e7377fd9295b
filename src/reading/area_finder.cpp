#include "reading/area_finder.h"

#include "reading/list_rules.h"

namespace virlo {

void area_finder::pass_over(std::int64_t count, std::string_view& line, error_code failure) {
  for (std::int64_t i = 0; i < count; ++i) {
    list_.read_expected(line, failure, error_code::end_under_header);
    ++line_count_;
  }
}

scan_step area_finder::next() {
  std::string_view line;
  if (after_header_) {
    // The lines up to the files line of the area found last; they are passed
    // over only now, so that the area is counted before they are read.
    pass_over(skip_pending_, line, error_code::files_line_read_failed);
    skip_pending_ = 0;
    after_header_ = false;
    line_offset_ = list_.position(error_code::no_file_position);
  }
  for (;;) {
    if (stop_ >= 0 && line_offset_ >= stop_) return scan_step::stopped;
    if (!list_.read(line, error_code::scan_read_failed)) return scan_step::end;
    ++line_count_;
    const std::int64_t line_number = list_.line_number();
    if (is_trailer(line, layout_)) {
      trailer_ = {line_offset_, line_number};
      return scan_step::trailer;
    }
    if (is_header(line, layout_)) {
      area_.header = {line_offset_, line_number};
      // Lines between the header and its name line are not examined.
      if (layout_.name_line > 1) {
        pass_over(layout_.name_line - 1, line, error_code::name_line_read_failed);
      }
      area_.name_count = line_count_;
      area_.name_line = list_.line_number();
      std::optional<std::string_view> name = area_name_in(line, layout_);
      if (!name) fatal_error(error_code::name_not_found, {decimal(line_count_), line});
      area_.name = *name;
      after_header_ = true;
      // An empty name is no area, and the lines after its name line are
      // examined as usual.
      if (name->empty()) return scan_step::empty_name;
      if (layout_.files_line > layout_.name_line) {
        skip_pending_ = std::int64_t{layout_.files_line} - std::int64_t{layout_.name_line};
      }
      return scan_step::area;
    }
    line_offset_ = list_.position(error_code::no_file_position);
    // Lines that cannot begin an area or the trailer, since their first byte
    // is not that of either tag, are passed over many at a time.
    const char header_start = layout_.header_tag.empty() ? '\n' : layout_.header_tag[0];
    const char trailer_start = layout_.trailer_tag.empty() ? header_start : layout_.trailer_tag[0];
    if (const std::int64_t passed = list_.pass_lines_before(header_start, trailer_start, stop_)) {
      line_count_ += passed;
      line_offset_ = list_.position(error_code::no_file_position);
    }
  }
}

}  // namespace virlo
