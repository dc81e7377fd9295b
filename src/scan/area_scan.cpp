/*
 * Collects the areas of a file list, then gives each one its group. find_areas has to come first,
 * since assign_groups fills in the entries it collected. scan_areas chains the two, while
 * run_conversion calls them separately so that it can read the group texts in between.
 */
#include "scan/area_scan.h"

#include <string>
#include <string_view>
#include <unordered_map>

#include "io/code_page.h"
#include "io/wide_text.h"
#include "reading/area_finder.h"

namespace virlo {
namespace {

// The links by area name, letter case counting; of the links that name the
// same area, the first.
using link_index = std::unordered_map<std::string_view, const group_link*>;

// The index points into `groups`, which must outlive it unchanged. emplace leaves an existing key
// alone, so the first of several links for one area wins.
link_index index_links(const group_map& groups) {
  link_index index;
  index.reserve(groups.size());
  for (const group_link& link : groups) index.emplace(link.area_name, &link);
  return index;
}

}  // namespace

scan_result find_areas(file_list& list, const list_layout& layout, console& out,
                       std::string_view no_areas_cause) {
  out.print("\n reading ", list.path(), " ");
  out.flush();
  refuse_wide_text(list, layout.code_page.value_or(default_code_page));

  scan_result result;
  // Tested before the empty check, so a scan that failed early reports its own fault and not a
  // lack of areas.
  if (std::optional<run_error> fault = collect_areas(list, layout, result, out)) fatal(*fault);
  if (result.areas.empty()) fatal_error(error_code::no_areas, {list.path(), no_areas_cause});
  return result;
}

void assign_groups(scan_result& found, const group_map& groups, console& out) {
  const link_index links = index_links(groups);
  std::size_t undefined_count = 0;
  for (area_entry& area : found.areas) {
    if (auto link = links.find(area.area_name); link != links.end()) {
      area.group_name = link->second->group_name;
    } else {
      // Five areas of which two have a link are reported as 5 found and 3 undefined.
      area.group_name = undefined_group;
      ++undefined_count;
    }
  }
  out.print("\n ", found.areas.size(), " Areas found");
  out.print("\n ", undefined_count, " Areas in \"", undefined_group, "\"");
  out.flush();
}

scan_result scan_areas(file_list& list, const list_layout& layout, const group_map& groups,
                       console& out) {
  scan_result result = find_areas(list, layout, out);
  assign_groups(result, groups, out);
  return result;
}

}  // namespace virlo
