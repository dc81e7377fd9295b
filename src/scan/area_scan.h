// The area scan: the first pass over the file list.
//
// It takes every area the list holds, with its name, its group and where its
// header line starts, so that the document writer can come back to each
// area, and notes where the trailer of the file list begins.
#pragma once

#include <string_view>

#include "base/console.h"
#include "io/file_list.h"
#include "model/areas.h"
#include "model/list_layout.h"

namespace virlo {

// Scans `list` from its first byte. Gives the areas in the order found (at
// least one), their groups not yet set, and the trailer. Fails with 19 (a
// list in UTF-16 or UTF-32), 10 (too many areas), 20 (no area; its report
// adds `no_areas_cause` when it is not empty), and the errors of the first
// pass (area_finder).
scan_result find_areas(file_list& list, const list_layout& layout, console& out,
                       std::string_view no_areas_cause = {});

// Puts each area found into the group that the first link of its name
// gives, or into "_group undefined", and says how many areas were found and
// how many are in no group.
void assign_groups(scan_result& found, const group_map& groups, console& out);

// Both, as a run scans its list.
scan_result scan_areas(file_list& list, const list_layout& layout, const group_map& groups,
                       console& out);

}  // namespace virlo
