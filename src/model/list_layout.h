// How the file list at hand is laid out, as its configuration file says, and
// which areas belong to which group.
#pragma once

#include <cstdint>
#include <string>

#include "model/areas.h"

namespace virlo {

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
};

struct configuration {
  list_layout layout;
  group_map groups;
};

}  // namespace virlo
