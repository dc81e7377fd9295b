// The area scan: the first pass over the file list.
//
// It takes every area the list holds, with its name, its group and where its
// header line starts, so that the document writer can come back to each
// area, and notes where the trailer of the file list begins.
#pragma once

#include "base/console.h"
#include "io/file_list.h"
#include "model/areas.h"
#include "model/list_layout.h"

namespace virlo {

// Scans `list` from its first byte. Gives the areas in the order found (at
// least one) and the trailer. Fails with 10 (too many areas), 20 (no area),
// and the errors of the first pass (area_finder). A list of at least
// `second_half_from` bytes (-1: none) has its second half searched by a
// second thread meanwhile; what the scan gives, and where an error stops it,
// is the same either way.
scan_result scan_areas(file_list& list, const list_layout& layout, const group_map& groups,
                       console& out, std::int64_t second_half_from = -1);

}  // namespace virlo
