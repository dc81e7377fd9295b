#include "scan/area_scan.h"

#include "text/trim.h"

namespace virlo {
namespace {

// Reads the `count` lines that follow a header without looking at them; the
// last one read is left in `line`. Ends the run at the end of the file (50)
// or on a read error (`error_code`).
void read_lines_under_header(line_reader& list, std::int64_t count, std::string_view& line,
                             std::int64_t& line_number, const std::string& list_path,
                             int error_code) {
  for (std::int64_t i = 0; i < count; ++i) {
    if (!read_list_line(list, line, error_code, list_path)) {
      fatal_error(50, concat("unexpected end of file in ", list_path));
    }
    ++line_number;
  }
}

// The area's name in its name line: what follows the first occurrence of the
// name tag, at most `name_len` bytes, without surrounding blanks and control
// characters, cut to the longest name the program keeps.
std::string_view area_name_in(std::string_view name_line, std::size_t name_start,
                              std::int32_t name_len) {
  // The length is taken as unsigned: a negative one takes the rest of the line.
  std::string_view name = name_line.substr(name_start, static_cast<std::uint32_t>(name_len));
  return skip_leading_blanks(trim_right(name)).substr(0, name_max);
}

}  // namespace

area_table scan_areas(line_reader& list, run_settings& settings, const group_map& groups,
                      console& out) {
  const std::string& list_path = settings.list_path;
  out.print("\n reading ", list_path, " ");
  out.flush();

  area_table areas;
  areas.reserve(area_slots);
  std::int64_t line_number = 0;
  std::int64_t line_offset = 0;
  std::size_t undefined_count = 0;
  bool trailer_met = false;

  std::string_view line;
  read_result result;
  while ((result = list.read_line(line)) == read_result::line) {
    ++line_number;
    if (!settings.trailer_tag.empty() && begins_with(line, settings.trailer_tag)) {
      settings.trailer_offset = line_offset;
      trailer_met = true;
      break;
    }
    if (begins_with(line, settings.header_tag)) {
      if (settings.name_line > 1) {
        read_lines_under_header(list, settings.name_line - 1, line, line_number, list_path, 212);
      }
      std::size_t name_start = 0;
      if (!settings.name_tag.empty()) {
        name_start = line.find(settings.name_tag);
        if (name_start == std::string_view::npos) {
          fatal_error(
              3, concat("invalid Area-Header: Name not found in Line ", line_number, "\n", line));
        }
        name_start += settings.name_tag.size();
      }
      std::string_view name = area_name_in(line, name_start, settings.name_len);
      if (name.empty()) {
        // No area, and the lines after the name line are examined as usual.
        out.print("\n Warning: empy Areaname in Line ", line_number, " ");
        out.flush();
      } else {
        area_entry& area = areas.emplace_back();
        area.area_name = name;
        area.header_offset = line_offset;
        const group_link* link = nullptr;
        for (const group_link& candidate : groups) {
          if (candidate.area_name == name) {
            link = &candidate;
            break;
          }
        }
        if (link != nullptr) {
          area.group_name = link->group_name;
        } else {
          area.group_name = undefined_group;
          ++undefined_count;
        }
        if (areas.size() == area_slots) fatal_error(10, "too many Areas");
        if (settings.files_line > settings.name_line) {
          read_lines_under_header(
              list, std::int64_t{settings.files_line} - std::int64_t{settings.name_line}, line,
              line_number, list_path, 223);
        }
      }
    }
    if (!list.positions_available()) {
      fatal_error(108, concat("cannot get filepos in ", list_path), list.error_number());
    }
    line_offset = list.position();
  }

  if (!trailer_met && result == read_result::failure) {
    fatal_error(109, concat("error reading file ", list_path), list.error_number());
  }
  if (areas.empty()) fatal_error(20, concat("no Areas found in ", list_path, " "));
  out.print("\n ", areas.size(), " Areas found");
  out.print("\n ", undefined_count, " Areas in \"", undefined_group, "\"");
  out.flush();
  return areas;
}

}  // namespace virlo
