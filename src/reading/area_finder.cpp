#include "reading/area_finder.h"

#include "reading/list_rules.h"

namespace virlo {

area_finder::area_finder(file_list& list, const list_layout& layout)
    : list_(list), layout_(layout), header_start_(header_first_byte(layout)) {}

bool area_finder::pass_over(std::int64_t count, std::string_view& line, error_code failure) {
  for (std::int64_t i = 0; i < count; ++i) {
    if (!list_.read(line, failure)) return false;
    ++line_count_;
  }
  return true;
}

scan_step area_finder::next() {
  std::string_view line;
  if (after_header_) {
    // The lines up to the files line of the area found last; they are passed
    // over only now, so that the area is counted before they are read.
    after_header_ = false;
    if (!pass_over(skip_pending_, line, error_code::files_line_read_failed)) {
      fault_ = error_of(error_code::end_under_header, {list_.path()});
      return scan_step::fault;
    }
    skip_pending_ = 0;
    line_offset_ = list_.position(error_code::no_file_position);
  }
  for (;;) {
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
      if (layout_.name_line > 1 &&
          !pass_over(layout_.name_line - 1, line, error_code::name_line_read_failed)) {
        fault_ = error_of(error_code::end_under_header, {list_.path()});
        return scan_step::fault;
      }
      area_.name_count = line_count_;
      area_.name_line = list_.line_number();
      std::optional<std::string_view> name = area_name_in(line, layout_);
      if (!name) {
        fault_ = error_of(error_code::name_not_found, {decimal(line_count_), line});
        return scan_step::fault;
      }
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
    // is not that of either, are passed over many at a time.
    if (!header_start_) continue;
    const char trailer_start =
        layout_.trailer_tag.empty() ? *header_start_ : layout_.trailer_tag[0];
    if (const std::int64_t passed = list_.pass_lines_before(*header_start_, trailer_start)) {
      line_count_ += passed;
      line_offset_ = list_.position(error_code::no_file_position);
    }
  }
}

std::optional<run_error> collect_areas(file_list& list, const list_layout& layout,
                                       scan_result& found, console& out) {
  area_table& areas = found.areas;
  areas.reserve(area_slots);
  area_finder finder(list, layout);
  const bool merge = merges_areas(layout);
  for (;;) {
    const scan_step step = finder.next();
    if (step == scan_step::end) return std::nullopt;
    if (step == scan_step::fault) return finder.fault();
    // The area found last ends where the next header, named or not, or the
    // trailer begins.
    if (!areas.empty() && areas.back().end_offset < 0) {
      areas.back().end_offset =
          step == scan_step::trailer ? finder.trailer().offset : finder.area().header.offset;
    }
    if (step == scan_step::trailer) {
      found.trailer = finder.trailer();
      return std::nullopt;
    }
    const found_area& area = finder.area();
    if (step == scan_step::empty_name) {
      out.print("\n Warning: empy Areaname in Line ", area.name_count, " ");
      out.flush();
      if (found.empty_name_lines.size() < empty_names_kept) {
        found.empty_name_lines.push_back(area.name_line);
      }
      ++found.empty_names;
      continue;
    }
    // An area of the name of the area right before it goes on with that one.
    if (merge && !areas.empty() && areas.back().area_name == area.name) {
      areas.back().merged_headers.push_back(area.header.offset);
      areas.back().end_offset = -1;
      continue;
    }
    area_entry& entry = areas.emplace_back();
    entry.area_name = area.name;
    entry.header_offset = area.header.offset;
    entry.header_line = area.header.line;
    if (areas.size() == area_slots) return error_of(error_code::too_many_areas);
  }
}

}  // namespace virlo
