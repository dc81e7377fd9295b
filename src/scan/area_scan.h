// The area scan: the first pass over the file list.
//
// It finds every area header line, takes the area's name from its name line,
// looks up its group, and records where the header line starts, so that the
// document writer can come back to each area; it also notes where the
// trailer of the file list begins.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "config/configuration.h"
#include "run/console.h"
#include "run/run_settings.h"
#include "text/line_reader.h"

namespace virlo {

// A run takes fewer areas than this; the scan stops when it finds this many.
inline constexpr std::size_t area_slots = 1000;

struct area_entry {
  std::string area_name;
  std::string group_name;
  std::int64_t header_offset = 0;  // where the area's header line starts
  std::uint32_t group_size = 0;    // set on the first area of each group by the group list
};

using area_table = std::vector<area_entry>;

// Scans `list` from its first byte. Gives the areas in the order found (at
// least one) and sets `trailer_offset`. Fails with 3 (no name tag in a name
// line), 10 (too many areas), 20 (no area), 50 (the list ends under a
// header), 108 (no file positions), 109, 212 or 223 (read errors).
area_table scan_areas(line_reader& list, run_settings& settings, const group_map& groups,
                      console& out);

}  // namespace virlo
