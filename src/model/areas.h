// The areas of a file list and the groups they belong to, with the limits
// the program keeps them in.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace virlo {

// Area and group names hold at most this many characters; longer ones are cut.
inline constexpr std::size_t name_max = 80;

// At most this many area lines in the group section of the configuration.
inline constexpr std::size_t group_links_max = 1000;

// A run takes fewer areas than this; the scan stops when it finds this many.
inline constexpr std::size_t area_slots = 1000;

// The group of every area that the configuration assigns to no group.
inline constexpr std::string_view undefined_group = "_group undefined";

struct group_link {
  std::string area_name;
  std::string group_name;
  std::int64_t line = 0;  // of the area line in the configuration file
  bool cut = false;       // the area name was longer than name_max
};

// The links in the order of the configuration file; for an area named twice
// the first link counts.
using group_map = std::vector<group_link>;

// Where a line of the file list starts: its byte offset and its physical
// line number, counted from 1 as an editor shows it.
struct line_position {
  std::int64_t offset = 0;
  std::int64_t line = 0;
};

struct area_entry {
  std::string area_name;
  std::string group_name;
  std::int64_t header_offset = 0;  // where the area's header line starts
  std::int64_t header_line = 0;    // its physical line number
  std::uint32_t group_size = 0;    // on the first area of each group, once grouped
  // Where the next header line or the trailer starts, as the scan found it;
  // -1 when the list ends first. Reading the area needs the bytes up to
  // there and one more line.
  std::int64_t end_offset = -1;
  // With "MERGEAREAS = yes": where the header lines of the areas of the same
  // name right after this one start, which go on with it.
  std::vector<std::int64_t> merged_headers{};
};

using area_table = std::vector<area_entry>;

// Of the headers whose name came out empty, this many are kept by line.
inline constexpr std::size_t empty_names_kept = 100;

// What the first pass over the file list finds: the areas in the order of
// the list, and where its trailer begins, if it has one.
struct scan_result {
  area_table areas;
  std::optional<line_position> trailer;
  // Headers that gave no area, their name being empty: the physical lines of
  // the first few name lines, and how many there were in all.
  std::vector<std::int64_t> empty_name_lines;
  std::int64_t empty_names = 0;
};

}  // namespace virlo
