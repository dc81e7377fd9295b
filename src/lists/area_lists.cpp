#include "lists/area_lists.h"

#include <algorithm>

#include "lists/compare_nocase.h"
#include "text/output_file.h"

namespace virlo {
namespace {

bool group_before(const area_entry& a, const area_entry& b) {
  return compare_nocase(a.group_name, b.group_name) < 0;
}

bool name_before(const area_entry& a, const area_entry& b) {
  return compare_nocase(a.area_name, b.area_name) < 0;
}

}  // namespace

void write_area_list(const area_table& areas, const run_settings& settings, console& out) {
  std::string name = settings.base_name + ".are";
  refuse_input_as_output(name, settings.inputs, 41);
  output_file file;
  if (!file.create(name)) fatal_error(222, concat("cannot open ", name, " "));
  out.print("\n creating ", name);
  out.flush();
  write_out(file, areas.size(), " Areas found in ", settings.list_path, " \ncreated by VIRLO V",
            version_text, "\n\n");
  for (const area_entry& area : areas) write_out(file, "  ", area.area_name, "\n");
  file.close();
}

void write_group_list(area_table& areas, const run_settings& settings, console& out) {
  out.print("\n sorting Groups");
  out.flush();
  std::stable_sort(areas.begin(), areas.end(), group_before);

  std::string name = settings.base_name + ".grp";
  refuse_input_as_output(name, settings.inputs, 42);
  output_file file;
  if (!file.create(name)) fatal_error(122, concat("cannot open ", name, " "));
  write_out(file, "Groups and Areas in ", settings.list_path, " \ncreated by VIRLO V",
            version_text);
  out.print("\n sorting Areas in Groups");
  out.flush();

  // A group is a run of areas whose group names equal its first one's.
  for (std::size_t start = 0; start < areas.size();) {
    std::size_t end = start + 1;
    while (end < areas.size() &&
           compare_nocase(areas[end].group_name, areas[start].group_name) == 0) {
      ++end;
    }
    std::stable_sort(areas.begin() + static_cast<std::ptrdiff_t>(start),
                     areas.begin() + static_cast<std::ptrdiff_t>(end), name_before);
    areas[start].group_size = static_cast<std::uint32_t>(end - start);
    // Where the names of a group differ in case, the first area's spelling shows.
    write_out(file, "\n\n   ", areas[start].group_name, " ");
    for (std::size_t i = start; i < end; ++i) write_out(file, "\n     ", areas[i].area_name);
    start = end;
  }
  file.close();
  out.print("\n List of Groups and Areas written to ", name);
  out.flush();
}

}  // namespace virlo
