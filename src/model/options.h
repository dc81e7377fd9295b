// The options of one run, as the command line gives them.
#pragma once

#include <string>

namespace virlo {

// The longest path the program takes, for the file list and the configuration.
inline constexpr std::size_t path_max = 259;

struct options {
  std::string config_path = "virlo.cfg";
  bool split_document = false;  // "/split" or "/s"
  bool lists_only = false;      // "/a"
  bool omit_undefined = false;  // "/nu"
  bool date_in_title = false;   // "/d"
  bool html_document = false;   // "/html": the document as a web page
  bool json_catalogue = false;  // "/json": the list as data besides, LIST.json
  // Not on the command line: on the web page, each file entry's row carries
  // its line ("f" and the line number) as an anchor, for links from outside
  // the page. Pages of data have them anyway.
  bool entry_anchors = false;
  std::string system_name;        // escaped for IPF
  std::string plain_system_name;  // as given, not escaped
};

}  // namespace virlo
