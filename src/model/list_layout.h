// How the file list at hand is laid out, as its configuration file says, and
// which areas belong to which group.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/areas.h"

namespace virlo {

// At most this many SKIP lines in the configuration.
inline constexpr std::size_t skip_patterns_max = 64;

// The width of the file name field when the configuration does not give one.
inline constexpr std::int32_t classic_file_name_width = 12;

// The settings of the configuration file; 0 and the empty text mean "not
// given". Texts are used byte for byte.
struct list_layout {
  std::string header_tag;               // every area header line begins with it
  std::int32_t name_line = 0;           // the line of an area with its name; the header is 1
  std::string name_tag;                 // the name follows it; empty: from column 1
  std::int32_t name_len = 0;            // the most characters taken for a name
  std::string trailer_tag;              // the trailer's first line begins with it
  std::int32_t files_line = 0;          // the line of an area where its files begin
  std::int32_t description_column = 0;  // where descriptions begin, from 1

  // Keys for lists that the keys above cannot describe; without them the
  // list is read by the classic rules.
  std::optional<std::int32_t> file_name_width;      // a file entry has a blank after it
  std::optional<std::int32_t> continuation_indent;  // blanks that open a continuation
  std::vector<std::string> skip_patterns;           // other lines left out, as fnmatch patterns
  std::optional<std::int32_t> code_page;            // of the list's bytes above 127, for HTML
  std::optional<std::int32_t> file_name_column;     // file entries begin there, after blanks
  std::optional<std::string> header_pattern;        // header lines match it (fnmatch)
  std::optional<std::string> name_end;              // an area name ends before it
  std::optional<std::string> merge_areas;           // "yes": an area goes on under its name

  // Keys that read an entry's size and date, and link it; they change no
  // classic output (the IPF document and the lists), only the web page,
  // the catalogue and the checker.
  std::optional<std::string> date_format;  // strptime format of the entries' dates
  std::optional<std::string> sizes;        // "yes": entries carry their size in bytes
  std::optional<std::string> link;         // address of a file, with {name} and {area}
};

// A line of the settings section that is no comment, as read: which key it
// set, if any. Line numbers are physical lines of the file, from 1.
struct setting_line {
  std::int64_t line = 0;
  std::string text;  // trimmed at its end
  std::string key;   // as written in the file ("HEADER = "); empty when it set nothing
};

// A block of the group section: its first line names the group.
struct group_block {
  std::int64_t line = 0;
  std::string name;  // cut to name_max
  bool cut = false;
};

struct configuration {
  list_layout layout;
  group_map groups;
  // What each line did, for a reader that checks the file.
  std::vector<setting_line> setting_lines;
  std::int64_t groups_line = 0;  // the line that opened the group section; 0: none
  std::vector<group_block> group_blocks;
};

}  // namespace virlo
