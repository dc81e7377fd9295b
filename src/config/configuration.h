// The configuration file: how to read the file list at hand, and which areas
// belong to which group.
//
// The settings section holds lines "KEY = value"; a line beginning with
// "GROUPS" opens the group section, where blocks separated by empty lines
// each name a group in their first line and its areas in the lines below.
#pragma once

#include <string>
#include <vector>

#include "run/console.h"
#include "run/run_settings.h"
#include "text/line_reader.h"

namespace virlo {

// Area and group names hold at most this many characters; longer ones are cut.
inline constexpr std::size_t name_max = 80;

// At most this many area lines in the group section.
inline constexpr std::size_t group_links_max = 1000;

struct group_link {
  std::string area_name;
  std::string group_name;
};

// The links in the order of the configuration file; for an area named twice
// the first link counts.
using group_map = std::vector<group_link>;

// Reads the configuration from `file` (open in text mode) to its end, closes
// it, fills the configuration fields of `settings` and `groups`, then tests
// and echoes the settings. Fails with 209 on a read error, 60 when the group
// section has too many area lines, and 61 to 67 for a missing or unusable
// setting, after echoing the settings before it.
void read_configuration(line_reader& file, run_settings& settings, group_map& groups, console& out);

// The value of a number setting: white space, an optional sign and decimal
// digits, as far as they go; 0 without digits. Clamped to 32 bits.
std::int32_t number_value(std::string_view text);

}  // namespace virlo
