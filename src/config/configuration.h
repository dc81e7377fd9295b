// The configuration file: how to read the file list at hand, and which areas
// belong to which group.
//
// The settings section holds lines "KEY = value"; a line beginning with
// "GROUPS" opens the group section, where blocks separated by empty lines
// each name a group in their first line and its areas in the lines below.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/console.h"
#include "io/line_reader.h"
#include "model/list_layout.h"
#include "model/setting_keys.h"

namespace virlo {

// Reads the configuration from `file` (open in text mode, named
// `config_path`) to its end and closes it. Fails with 209 on a read error,
// 60 when the group section has too many area lines, 70 on too many SKIP
// lines.
configuration parse_configuration(line_reader& file, const std::string& config_path);

// Tests the settings in their fixed order and echoes each one that passes,
// then the number of area lines of the group section. Fails with 61 to 69
// and 71 for a missing or unusable setting, after echoing the settings
// before it.
void test_settings(const configuration& config, console& out);

// Both, as a run reads its configuration.
configuration read_configuration(line_reader& file, const std::string& config_path, console& out);

// The value of a number setting: white space, an optional sign and decimal
// digits, as far as they go; 0 without digits. Clamped to 32 bits.
std::int32_t number_value(std::string_view text);

}  // namespace virlo
