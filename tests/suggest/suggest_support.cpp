/*
 * Runs the program's own analysis and readers on files written for a test, so that the tests
 * compare what a real run would see. Texts go through a temporary directory because the code under
 * test opens files. Failures here use EXPECT, since the ASSERT macros cannot be used in functions
 * that return a value.
 */
#include "suggest/suggest_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string_view>

#include "config/configuration.h"
#include "reading/area_finder.h"
#include "reading/content_reader.h"
#include "support/test_support.h"

namespace virlo::testing {

suggestion suggest_for(const std::filesystem::path& path) {
  file_list list;
  EXPECT_TRUE(list.open(path.string())) << path;
  return suggest_configuration(list);
}

suggestion suggest_for_text(const std::string& list) {
  temp_dir dir;
  write_file(dir.path() / "files.txt", list);
  return suggest_for(dir.path() / "files.txt");
}

configuration configuration_of(const std::string& text) {
  temp_dir dir;
  write_file(dir.path() / "virlo.cfg", text);
  line_reader file;
  EXPECT_TRUE(file.open(dir.file("virlo.cfg"), read_mode::text));
  captured_console console;
  return read_configuration(file, dir.file("virlo.cfg"), console.out());
}

std::vector<std::string> settings_of(const std::string& text) {
  std::vector<std::string> settings;
  // Lines are cut at '\n', and a last line without one still counts. The lines after GROUPS name
  // groups and areas, so reading stops there.
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    if (line.starts_with("GROUPS")) break;
    if (!line.empty() && line[0] != ';') settings.push_back(line);
  }
  return settings;
}

list_reading read_list(const std::filesystem::path& path, const list_layout& layout) {
  list_reading reading;
  file_list list;
  EXPECT_TRUE(list.open(path.string())) << path;
  scan_result found;
  console quiet(nullptr);
  const std::optional<run_error> fault = collect_areas(list, layout, found, quiet);
  // The message is streamed only when the check fails, so the empty optional is not dereferenced
  // on success.
  EXPECT_FALSE(fault) << path << ": " << fault->message;
  for (const area_entry& area : found.areas) reading.areas.push_back(area.area_name);
  content_reader content(list, layout);
  for (const area_entry& area : found.areas) {
    content.start_area(area);
    // The intro lines are read to their end before the entries are asked for.
    for (std::string_view line; content.next_intro_line(line);) {
    }
    entry_line entry;
    for (entry_kind kind; (kind = content.next_entry(entry)) != entry_kind::end;) {
      if (kind != entry_kind::file_entry) continue;
      ++reading.entries;
      // Continuation lines belong to the entry just returned, so they are counted before the next
      // one is fetched.
      for (std::string_view text; content.next_continuation(text);) ++reading.continuations;
    }
  }
  reading.skipped = content.skipped_lines();
  return reading;
}

}  // namespace virlo::testing
