// The area list and the group list, written beside the file list.
//
// The area list shows the areas in the order the scan found them. The group
// list shows the groups in ascending order, each with its areas in ascending
// order; writing it leaves the area table in that same order, with each
// group's size on its first area, which is how the document walks it.
#pragma once

#include "run/console.h"
#include "run/run_settings.h"
#include "scan/area_scan.h"

namespace virlo {

// Writes `base_name` + ".are". Fails with 41 when that name is an input, 222
// when it cannot be created, 131 when writing fails.
void write_area_list(const area_table& areas, const run_settings& settings, console& out);

// Sorts `areas` by group and, within each group, by name (both stable, under
// compare_nocase), sets `group_size`, and writes `base_name` + ".grp". Fails
// with 42 when that name is an input, 122 when it cannot be created, 131 when
// writing fails.
void write_group_list(area_table& areas, const run_settings& settings, console& out);

}  // namespace virlo
