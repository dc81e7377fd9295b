#include "scan/area_scan.h"

#include <string_view>
#include <unordered_map>

#include "reading/area_finder.h"

namespace virlo {
namespace {

// The links by area name, letter case counting; of the links that name the
// same area, the first.
using link_index = std::unordered_map<std::string_view, const group_link*>;

link_index index_links(const group_map& groups) {
  link_index index;
  index.reserve(groups.size());
  for (const group_link& link : groups) index.emplace(link.area_name, &link);
  return index;
}

const group_link* link_of(std::string_view area_name, const link_index& links) {
  auto found = links.find(area_name);
  return found == links.end() ? nullptr : found->second;
}

}  // namespace

scan_result scan_areas(file_list& list, const list_layout& layout, const group_map& groups,
                       console& out) {
  out.print("\n reading ", list.path(), " ");
  out.flush();

  scan_result result;
  area_table& areas = result.areas;
  areas.reserve(area_slots);
  std::size_t undefined_count = 0;
  const link_index links = index_links(groups);
  area_finder finder(list, layout);
  for (scan_step step; (step = finder.next()) != scan_step::end;) {
    // The area found last ends where the next header, named or not, or the
    // trailer begins.
    if (!areas.empty() && areas.back().end_offset < 0) {
      areas.back().end_offset =
          step == scan_step::trailer ? finder.trailer().offset : finder.area().header.offset;
    }
    if (step == scan_step::trailer) {
      result.trailer = finder.trailer();
      break;
    }
    const found_area& found = finder.area();
    if (step == scan_step::empty_name) {
      out.print("\n Warning: empy Areaname in Line ", found.name_count, " ");
      out.flush();
      if (result.empty_name_lines.size() < empty_names_kept) {
        result.empty_name_lines.push_back(found.name_line);
      }
      ++result.empty_names;
      continue;
    }
    area_entry& area = areas.emplace_back();
    area.area_name = found.name;
    area.header_offset = found.header.offset;
    area.header_line = found.header.line;
    if (const group_link* link = link_of(found.name, links)) {
      area.group_name = link->group_name;
    } else {
      area.group_name = undefined_group;
      ++undefined_count;
    }
    if (areas.size() == area_slots) fatal_error(error_code::too_many_areas);
  }

  if (areas.empty()) fatal_error(error_code::no_areas, {list.path()});
  out.print("\n ", areas.size(), " Areas found");
  out.print("\n ", undefined_count, " Areas in \"", undefined_group, "\"");
  out.flush();
  return result;
}

}  // namespace virlo
