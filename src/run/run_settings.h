// All settings of one run: the options of the command line, the layout of
// the file list from the configuration file, and the names derived from them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "text/output_file.h"

namespace virlo {

// The group of every area that the configuration assigns to no group.
inline constexpr std::string_view undefined_group = "_group undefined";

// The longest path the program takes, for the file list and the configuration.
inline constexpr std::size_t path_max = 259;

struct run_settings {
  // From the command line.
  std::string config_path = "virlo.cfg";
  bool split_document = false;  // "/split" or "/s"
  bool lists_only = false;      // "/a"
  bool omit_undefined = false;  // "/nu"
  bool date_in_title = false;   // "/d"
  std::string system_name;      // escaped for IPF

  // From opening the file list.
  std::string list_path;                  // the name under which it was opened
  std::optional<std::string> title_date;  // escaped for IPF; only with "/d" and a date
  std::string base_name;                  // list_path without its extension

  // From the configuration file; 0 and the empty text mean "not given".
  std::string header_tag;
  std::int32_t name_line = 0;
  std::string name_tag;
  std::int32_t name_len = 0;
  std::string trailer_tag;
  std::int32_t files_line = 0;
  std::int32_t description_column = 0;

  // From the area scan: where the trailer line starts; 0 when there is none.
  std::int64_t trailer_offset = 0;

  // The files the run reads, which no output may replace.
  input_files inputs;
};

}  // namespace virlo
