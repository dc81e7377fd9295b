/*
 * Writes two text reports, one of the areas in the order given and one by group, and does the
 * sorting that the second depends on. group_areas works on its own table and returns it sorted,
 * with the size on the first area of each group marking where that group ends. write_group_list
 * steps from group to group by these sizes and compares no names, so it needs a table that
 * group_areas has returned.
 */
#include "lists/area_lists.h"

#include <algorithm>

#include "base/text.h"
#include "base/version.h"
#include "io/output_file.h"

namespace virlo {
namespace {

bool group_before(const area_entry& a, const area_entry& b) {
  return compare_nocase(a.group_name, b.group_name) < 0;
}

bool name_before(const area_entry& a, const area_entry& b) {
  return compare_nocase(a.area_name, b.area_name) < 0;
}

}  // namespace

void write_area_list(const area_table& areas, const list_info& info, const input_files& inputs,
                     console& out, output_observer* observer) {
  std::string name = info.base_name + ".are";
  output_file file(observer);
  create_output(file, name, inputs, error_code::area_list_is_input,
                error_code::cannot_create_area_list);
  out.print("\n creating ", name);
  out.flush();
  write_out(file, areas.size(), " Areas found in ", info.list_path, " \ncreated by VIRLO V",
            version_text, "\n\n");
  for (const area_entry& area : areas) write_out(file, "  ", area.area_name, "\n");
  file.close();
}

area_table group_areas(area_table areas) {
  // Brings equal group names together, which the search for runs below relies on.
  std::stable_sort(areas.begin(), areas.end(), group_before);
  for (std::size_t start = 0; start < areas.size();) {
    std::size_t end = start + 1;
    while (end < areas.size() &&
           compare_nocase(areas[end].group_name, areas[start].group_name) == 0) {
      ++end;
    }
    std::stable_sort(areas.begin() + static_cast<std::ptrdiff_t>(start),
                     areas.begin() + static_cast<std::ptrdiff_t>(end), name_before);
    // Set after the sort by name, which may put another area at the front of the run. Groups B, a,
    // b sort to a, B, b: the run at 0 gets size 1, the run at 1 size 2.
    areas[start].group_size = static_cast<std::uint32_t>(end - start);
    start = end;
  }
  return areas;
}

void write_group_list(const area_table& grouped, const list_info& info, const input_files& inputs,
                      console& out, output_observer* observer) {
  std::string name = info.base_name + ".grp";
  output_file file(observer);
  create_output(file, name, inputs, error_code::group_list_is_input,
                error_code::cannot_create_group_list);
  write_out(file, "Groups and Areas in ", info.list_path, " \ncreated by VIRLO V", version_text);
  // The classic console tells of the second sort once the group list is open.
  out.print("\n sorting Areas in Groups");
  out.flush();
  for (std::size_t start = 0, end; start < grouped.size(); start = end) {
    const area_entry& first = grouped[start];
    // A size of 0 counts as 1, so that the loop still advances; a size reaching past the table is
    // cut to its end.
    end = std::min(grouped.size(), start + std::max<std::size_t>(first.group_size, 1));
    // Where the names of a group differ in case, the first area's spelling shows.
    write_out(file, "\n\n   ", first.group_name, " ");
    for (std::size_t i = start; i < end; ++i) write_out(file, "\n     ", grouped[i].area_name);
  }
  file.close();
  out.print("\n List of Groups and Areas written to ", name);
  out.flush();
}

}  // namespace virlo
