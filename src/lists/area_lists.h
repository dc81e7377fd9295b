// The area list and the group list, written beside the file list, and the
// grouping of the areas that the group list and the document show.
//
// The area list shows the areas in the order the scan found them. The group
// list shows the groups in ascending order, each with its areas in ascending
// order, names compared without regard to letter case.
#pragma once

#include "base/console.h"
#include "io/file_identity.h"
#include "io/output_file.h"
#include "model/areas.h"
#include "model/list_info.h"

namespace virlo {

// Writes `base_name` + ".are" with `areas` in the order given, to disk or,
// with `observer`, to it. Fails with 41 when that name is an input, 222 when
// it cannot be created, 131 when writing fails.
void write_area_list(const area_table& areas, const list_info& info, const input_files& inputs,
                     console& out, output_observer* observer = nullptr);

// `areas` sorted by group and, within each group, by name (both stable),
// with each group's number of areas on its first area. A group is a run of
// areas whose group names are equal but for letter case.
area_table group_areas(area_table areas);

// Writes `base_name` + ".grp" from `grouped` (as group_areas gives it), to
// disk or to `observer`. Fails with 42 when that name is an input, 122 when
// it cannot be created, 131 when writing fails.
void write_group_list(const area_table& grouped, const list_info& info, const input_files& inputs,
                      console& out, output_observer* observer = nullptr);

}  // namespace virlo
