// virlo-check on the real file lists beside the project (../shared/corpus),
// each with the configuration fitted to it: the only warnings are those the
// lists earn. The file lines of genie_cpm_rt separate their fields with
// TABs, which no key reads; the head box and the closing totals of the two
// all-files lists are read as areas, as their configurations accept; and
// a few areas of beehive_bbs and walnut_cpm_index hold no file at all.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace virlo {
namespace {

namespace fs = std::filesystem;

// The warnings each list earns, by the line and the beginning of the text.
const std::map<std::string, std::vector<std::string>>& earned_warnings() {
  static const std::map<std::string, std::vector<std::string>> earned = {
      {"beehive_bbs",
       {"list.txt:44: warning: 3 areas of 33 hold no file line",
        "list.txt:2352: warning: 1 area of 33 has a number or a total for a name"}},
      {"genie_cpm_rt", {"list.txt:19: warning: 34 areas of 10 lines or more have no file entry: "}},
      {"psychotronic_bbs",
       {"list.txt:776: warning: 1 area of 6 has a number or a total for a name"}},
      {"walnut_cpm_index",
       {"list.txt:7612: warning: 2 areas of 602 hold no file line (a box, a ruler or a total "
        "taken for an area, or an area without files): \"\\emulator\\unix\\z80pack\" (line "
        "7612), \"\\lambda\\soundpot\" (line 16601)"}},
  };
  return earned;
}

TEST(check_corpus, fitted_lists_give_only_the_warnings_they_earn) {
  const fs::path corpus = fs::path(VIRLO_SOURCE_DIR).parent_path() / "shared" / "corpus";
  if (!fs::is_directory(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
  int lists = 0;
  for (const auto& entry : fs::directory_iterator(corpus)) {
    if (!fs::exists(entry.path() / "list.txt")) continue;
    ++lists;
    const std::string name = entry.path().filename().string();
    testing::temp_dir dir;
    fs::copy_file(entry.path() / "list.txt", dir.path() / "list.txt");
    fs::copy_file(entry.path() / "virlo.cfg", dir.path() / "virlo.cfg");
    testing::run_result result = testing::run_command(VIRLO_CHECK_BINARY, {"list.txt"}, dir.path());
    const auto earned = earned_warnings().find(name);
    EXPECT_EQ(result.status, earned != earned_warnings().end() ? 1 : 0) << name << "\n"
                                                                        << result.out << result.err;
    EXPECT_EQ(result.err, "") << name;
    std::string out = result.out;
    if (earned != earned_warnings().end()) {
      for (const std::string& warning : earned->second) {
        const std::size_t at = out.find(warning);
        EXPECT_NE(at, std::string::npos) << warning << "\n" << out;
        if (at != std::string::npos) out.erase(at, warning.size());
      }
    }
    EXPECT_EQ(out.find(": warning: "), std::string::npos) << name << "\n" << result.out;
    EXPECT_NE(result.out.find("list.txt: "), std::string::npos) << name;  // the summary
    // It writes no file.
    int files = 0;
    for ([[maybe_unused]] const auto& written : fs::directory_iterator(dir.path())) ++files;
    EXPECT_EQ(files, 2) << name;
  }
  EXPECT_EQ(lists, 5);
}

// The number of file entries in a summary line "LIST: N areas, M file entries, ...".
std::string file_entries_of(const std::string& check_output) {
  const std::size_t summary = check_output.rfind("list.txt: ");
  if (summary == std::string::npos) return "(no summary)";
  const std::size_t comma = check_output.find(", ", summary);
  const std::size_t end = check_output.find(" file entries", comma);
  if (comma == std::string::npos || end == std::string::npos) return "(no count)";
  return check_output.substr(comma + 2, end - comma - 2);
}

// --suggest on each list: the configuration it prints makes virlo find the
// areas the fitted one finds, in the same order, and read as many file
// entries.
TEST(check_corpus, suggested_configuration_reads_like_the_fitted_one) {
  const fs::path corpus = fs::path(VIRLO_SOURCE_DIR).parent_path() / "shared" / "corpus";
  if (!fs::is_directory(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
  for (const auto& entry : fs::directory_iterator(corpus)) {
    if (!fs::exists(entry.path() / "list.txt")) continue;
    const std::string name = entry.path().filename().string();
    testing::temp_dir dir;
    fs::copy_file(entry.path() / "list.txt", dir.path() / "list.txt");
    // A fit beside the tests that reads the list better is the measure
    // (psychotronic_bbs: its closing summary box as a trailer, not an area).
    const fs::path own_fit =
        fs::path(VIRLO_SOURCE_DIR) / "tests" / "suggest" / "fits" / (name + ".cfg");
    fs::copy_file(fs::exists(own_fit) ? own_fit : entry.path() / "virlo.cfg",
                  dir.path() / "fitted.cfg");
    testing::run_result suggested =
        testing::run_command(VIRLO_CHECK_BINARY, {"--suggest", "list.txt"}, dir.path());
    ASSERT_LE(suggested.status, 1) << name << "\n" << suggested.err;
    testing::write_file(dir.path() / "suggested.cfg", suggested.out);

    std::string areas[2];
    std::string entries[2];
    const char* configurations[2] = {"fitted.cfg", "suggested.cfg"};
    for (int i = 0; i < 2; ++i) {
      testing::run_result lists =
          testing::run_virlo({"list.txt", "/a", "/c", configurations[i]}, dir.path());
      EXPECT_EQ(lists.status, 0) << name << " " << configurations[i] << lists.err;
      areas[i] = testing::read_file(dir.path() / "list.are");
      testing::run_result check = testing::run_command(
          VIRLO_CHECK_BINARY, {"list.txt", "--config", configurations[i]}, dir.path());
      EXPECT_LE(check.status, 1) << name << " " << configurations[i] << check.err;
      entries[i] = file_entries_of(check.out);
    }
    EXPECT_FALSE(areas[0].empty()) << name;
    EXPECT_TRUE(areas[0] == areas[1]) << name << ": the areas differ\n--- fitted:\n"
                                      << areas[0] << "\n--- suggested:\n"
                                      << areas[1];
    EXPECT_EQ(entries[0], entries[1]) << name;
  }
}

// More real lists (../shared/lists) with the configurations fitted to them:
// two lists printed in pages, whose descriptions run over page footers and
// page breaks (access, all of them joined) and whose heads hold a page
// footer (circuit_cellar), and a box-drawn table whose sizes stand right
// before a frame (wfobbs, with SIZES added to its fit).
TEST(check_corpus, printed_lists_and_box_tables_read_as_meant) {
  const fs::path lists = fs::path(VIRLO_SOURCE_DIR).parent_path() / "shared" / "lists";
  if (!fs::is_directory(lists)) GTEST_SKIP() << "no lists at " << lists;
  struct {
    const char* name;
    const char* keys;  // added before GROUPS
    const char* summary;
  } cases[] = {
      {"access", "",
       "list.txt: 25 areas, 1317 file entries, 489 continuation lines, 0 other lines, 102 lines "
       "skipped; 0 warnings"},
      {"circuit_cellar", "",
       "list.txt: 16 areas, 1185 file entries, 2 continuation lines, 137 other lines, 58 lines "
       "skipped; 0 warnings"},
      {"wfobbs", "SIZES = yes\n", "list.txt: 1,516 files, 33,797,120 bytes\n"},
  };
  for (const auto& c : cases) {
    const fs::path folder = lists / c.name;
    if (!fs::exists(folder / "virlo.cfg")) continue;
    testing::temp_dir dir;
    fs::copy_file(folder / "list.txt", dir.path() / "list.txt");
    std::string config = testing::read_file(folder / "virlo.cfg");
    config.insert(config.find("\nGROUPS") + 1, c.keys);
    testing::write_file(dir.path() / "virlo.cfg", config);
    const testing::run_result result =
        testing::run_command(VIRLO_CHECK_BINARY, {"list.txt"}, dir.path());
    EXPECT_NE(result.out.find(c.summary), std::string::npos) << c.name << "\n" << result.out;
  }
}

}  // namespace
}  // namespace virlo
