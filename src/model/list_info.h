// What the run learns when it opens the file list.
#pragma once

#include <optional>
#include <string>

namespace virlo {

struct list_info {
  std::string list_path;                        // the name under which it was opened
  std::string base_name;                        // list_path without its extension
  std::optional<std::string> title_date;        // escaped for IPF; only with "/d" and a date
  std::optional<std::string> plain_title_date;  // the same, not escaped
};

}  // namespace virlo
