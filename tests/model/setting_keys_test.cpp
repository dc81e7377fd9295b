/*
 * Keeps the table of configuration keys, its enumeration and the manual page in step. The page is
 * read from the source tree and its key tags are collected, then compared with the table as sets,
 * so a key missing on either side fails.
 */
#include "model/setting_keys.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "support/test_support.h"

namespace virlo {
namespace {

// The keys the manual page describes: the tags ".BI "KEY = " value" of its
// CONFIGURATION section.
std::set<std::string> keys_in_manual_page() {
  std::istringstream page(
      testing::read_file(std::filesystem::path(VIRLO_SOURCE_DIR) / "man" / "virlo.1"));
  std::set<std::string> keys;
  bool in_section = false;
  bool tag_next = false;
  for (std::string line; std::getline(page, line);) {
    if (line.starts_with(".SH")) in_section = line == ".SH CONFIGURATION";
    if (!in_section) continue;
    // Only the line directly after .TP can be a key tag; a .BI line elsewhere in the section is
    // passed over.
    if (line == ".TP") {
      tag_next = true;
      continue;
    }
    if (tag_next && line.starts_with(".BI \"")) {
      // The key starts at index 5, after .BI, a blank and the quote, and keeps its closing " = "
      // as the table does.
      const std::size_t end = line.find('"', 5);
      if (end != std::string::npos) keys.insert(line.substr(5, end - 5));
    }
    tag_next = false;
  }
  return keys;
}

TEST(setting_keys, manual_page_describes_exactly_these_keys) {
  const std::set<std::string> table(setting_keys.begin(), setting_keys.end());
  EXPECT_EQ(keys_in_manual_page(), table);
}

TEST(setting_keys, names_and_spellings_agree) {
  EXPECT_EQ(key_text(setting_key::header), "HEADER = ");
  EXPECT_EQ(key_name(setting_key::description_column), "DESCRIPTIONCOLUMN");
  // Ties the last table entry to its enumerator, as the first check does for HEADER.
  EXPECT_EQ(key_text(setting_key::link), setting_keys.back());
  for (std::string_view key : setting_keys) {
    EXPECT_TRUE(key.ends_with(" = ")) << key;
    EXPECT_EQ(key_name(key).find(' '), std::string_view::npos) << key;
  }
}

}  // namespace
}  // namespace virlo
