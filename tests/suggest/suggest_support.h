// What the tests of the suggested configurations share: suggesting one for
// a list in a file, reading a configuration text as the program reads a
// configuration file, and reading a list with a layout as the program does.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "model/list_layout.h"
#include "suggest/suggest.h"

namespace virlo::testing {

// Suggests a configuration for the list in the file `path`.
suggestion suggest_for(const std::filesystem::path& path);

// The same for a list given as its bytes.
suggestion suggest_for_text(const std::string& list);

// The configuration that the program reads from `text`.
configuration configuration_of(const std::string& text);

// The lines of a configuration text that set something: those before the
// GROUPS line that are no comments.
std::vector<std::string> settings_of(const std::string& text);

// What the program reads in a list with a layout: its areas in order, and
// among their entries the file entries, continuation lines and lines left
// out by SKIP patterns.
struct list_reading {
  std::vector<std::string> areas;
  std::int64_t entries = 0;
  std::int64_t continuations = 0;
  std::int64_t skipped = 0;
};

list_reading read_list(const std::filesystem::path& path, const list_layout& layout);

}  // namespace virlo::testing
