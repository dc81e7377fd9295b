// Findings about the configuration file: lines that look like settings but
// set nothing, keys given twice, and group blocks that do not fit the list.
#pragma once

#include <string>

#include "check/findings.h"
#include "model/areas.h"
#include "model/list_layout.h"
#include "reading/config_texts.h"

namespace virlo {

// The settings section: lines that set nothing although they look like a
// key (another letter case, no blanks around "=", a tab, a byte-order mark,
// a key in another column, a misspelled key, a "GROUPS" that opens nothing)
// and keys given twice.
void check_setting_lines(const configuration& config, const std::string& config_path,
                         findings& found);

// The group section against the areas the list holds (in the order found):
// area lines that match no area, areas named in two blocks, group names that
// are area names, names cut to 80 characters, and the areas of no group.
void check_groups(const configuration& config, const std::string& config_path,
                  const area_table& areas, const std::string& list_path, findings& found);

// The texts of the configuration that were read in the list's code page,
// each a note at its line, and the UTF-8 texts of the settings that match
// the list in neither form, each a warning (but the header's, whose fault
// the report of error 20 names, and a SKIP pattern's, which is said to
// match no line anyway). `names`: the area and group names, else the
// texts of the settings.
void check_code_page_texts(const configuration& config, const config_texts& texts, bool names,
                           const std::string& config_path, const std::string& list_path,
                           findings& found);

// How many single-byte edits (insert, delete, replace) turn `a` into `b`;
// stops counting past `limit` and then gives limit + 1.
std::size_t edit_distance(std::string_view a, std::string_view b, std::size_t limit);

}  // namespace virlo
