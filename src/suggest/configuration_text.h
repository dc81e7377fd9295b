// The suggested configuration as the text of a configuration file: the
// settings, each after comment lines that say what was found and why the
// value, the warnings, the first area as read under a column ruler, and a
// GROUPS section with every area in one group.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/list_layout.h"
#include "suggest/columns.h"
#include "suggest/doubts.h"
#include "suggest/entry_keys.h"
#include "suggest/header_search.h"
#include "suggest/layout_check.h"
#include "suggest/line_shape.h"
#include "suggest/name_length.h"

namespace virlo {

// Everything the text explains.
struct suggested_layout {
  std::string list_name;      // the list as named when opened
  std::string sample_extent;  // "the list", or "the first N lines of the list"
  list_layout layout;         // the settings suggested
  column_findings columns;    // found in the sample
  entry_shape shape;          // how file lines look, found in the sample
  header_choice header;       // found in the sample
  name_length_choice name_length;
  // Lines centred like the names before the first area with files (the
  // list's title), left in the head by the pattern's last character.
  std::vector<area_check> titles;
  std::string trailer_example;  // the trailer's first line, when there is a trailer
  std::int64_t trailer_line = 0;
  std::vector<recurring_line> skips;  // one per SKIP pattern
  layout_check check;                 // the whole list read with `layout`
  std::vector<std::string> notes;     // further findings and what was changed for them
  std::int64_t excerpt_line = 0;      // the physical line the excerpt begins with
  std::vector<std::string> excerpt;   // the first lines of the first area with files
  std::vector<doubt> doubts;          // signs that the areas found are not the list's own
  entry_keys_choice entry_keys;       // the sizes and dates of the entries
};

std::string configuration_text(const suggested_layout& suggested);

}  // namespace virlo
