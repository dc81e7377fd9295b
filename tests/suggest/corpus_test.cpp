// The suggestion on real lists: on each list of the corpus (../shared/corpus
// beside the project, skipped when it is not there), on the example and on
// a list of the benchmark's generator (when it is built), the suggested
// configuration must make virlo find the same areas, in the same order, as
// the configuration fitted to the list by hand, and the reading core the
// same number of file entries.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "suggest/suggest_support.h"
#include "support/test_support.h"

namespace virlo {
namespace {

namespace fs = std::filesystem;
using testing::configuration_of;
using testing::read_file;
using testing::read_list;
using testing::run_virlo;
using testing::temp_dir;
using testing::write_file;

// The area list that `virlo LIST /a /c CONFIG` writes for `list`, run in `dir`.
std::string area_list(const fs::path& dir, const std::string& config) {
  const testing::run_result run = run_virlo({"list.txt", "/a", "/c", config}, dir);
  EXPECT_EQ(run.status, 0) << config << ": " << run.err;
  return read_file(dir / "list.are");
}

// Suggests a configuration for `list` and compares what it reads with
// what `fitted`, a configuration text, reads.
void expect_same_reading(const fs::path& list, const std::string& fitted) {
  const suggestion suggested = testing::suggest_for(list);
  ASSERT_TRUE(suggested.found) << suggested.problem;
  temp_dir dir;
  fs::copy_file(list, dir.path() / "list.txt");
  write_file(dir.path() / "fitted.cfg", fitted);
  write_file(dir.path() / "suggested.cfg", suggested.configuration);
  EXPECT_EQ(area_list(dir.path(), "suggested.cfg"), area_list(dir.path(), "fitted.cfg"))
      << suggested.configuration;
  EXPECT_EQ(read_list(list, configuration_of(suggested.configuration).layout).entries,
            read_list(list, configuration_of(fitted).layout).entries)
      << suggested.configuration;
}

// The configuration the suggestion is held to for a corpus list: the one
// beside the list, unless a fit in tests/suggest/fits reads it better
// (psychotronic_bbs: the closing summary box is a trailer there, not an
// area "Total number of files = 544").
fs::path fit_for_corpus_list(const std::string& name) {
  const fs::path own = fs::path(VIRLO_SOURCE_DIR) / "tests" / "suggest" / "fits" / (name + ".cfg");
  if (fs::exists(own)) return own;
  return fs::path(VIRLO_SOURCE_DIR) / ".." / "shared" / "corpus" / name / "virlo.cfg";
}

class corpus_list : public ::testing::TestWithParam<const char*> {};

TEST_P(corpus_list, suggestion_reads_it_as_the_fitted_configuration) {
  const fs::path folder = fs::path(VIRLO_SOURCE_DIR) / ".." / "shared" / "corpus" / GetParam();
  if (!fs::exists(folder / "list.txt")) GTEST_SKIP() << "no corpus at " << folder;
  expect_same_reading(folder / "list.txt", read_file(fit_for_corpus_list(GetParam())));
}

INSTANTIATE_TEST_SUITE_P(corpus, corpus_list,
                         ::testing::Values("walnut_cpm_index", "beehive_bbs", "enterprise_c64",
                                           "genie_cpm_rt", "psychotronic_bbs"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param);
                         });

// The area names of an area list ("list.are"), one per line.
std::vector<std::string> area_names(const std::string& area_list) {
  std::vector<std::string> names;
  std::size_t start = 0;
  for (int line = 0; start < area_list.size(); ++line) {
    std::size_t end = area_list.find("\r\n", start);
    if (end == std::string::npos) end = area_list.size();
    const std::string text = area_list.substr(start, end - start);
    const std::size_t first = text.find_first_not_of(' ');
    if (line >= 3 && first != std::string::npos) names.push_back(text.substr(first));
    start = end + 2;
  }
  return names;
}

// More real lists, of other systems, each with a configuration fitted by
// hand (tests/suggest/fits): the suggestion finds the areas of the fit,
// named as the fit names them or with more around, and 98 in 100 of its
// file entries.
class other_list : public ::testing::TestWithParam<const char*> {};

TEST_P(other_list, suggestion_reads_it_as_the_fit) {
  const fs::path folder = fs::path(VIRLO_SOURCE_DIR) / ".." / "shared" / "lists" / GetParam();
  if (!fs::exists(folder / "list.txt")) GTEST_SKIP() << "no lists at " << folder;
  const fs::path list = folder / "list.txt";
  const std::string fitted = read_file(fs::path(VIRLO_SOURCE_DIR) / "tests" / "suggest" / "fits" /
                                       (std::string(GetParam()) + ".cfg"));
  const suggestion suggested = testing::suggest_for(list);
  ASSERT_TRUE(suggested.found) << suggested.problem;
  temp_dir dir;
  fs::copy_file(list, dir.path() / "list.txt");
  write_file(dir.path() / "fitted.cfg", fitted);
  write_file(dir.path() / "suggested.cfg", suggested.configuration);
  const std::vector<std::string> fit_areas = area_names(area_list(dir.path(), "fitted.cfg"));
  const std::vector<std::string> found_areas = area_names(area_list(dir.path(), "suggested.cfg"));
  bool same_areas = fit_areas.size() == found_areas.size();
  for (std::size_t i = 0; same_areas && i < fit_areas.size(); ++i) {
    same_areas = found_areas[i].find(fit_areas[i]) != std::string::npos;
  }
  const std::int64_t fit_entries = read_list(list, configuration_of(fitted).layout).entries;
  const std::int64_t found_entries =
      read_list(list, configuration_of(suggested.configuration).layout).entries;
  EXPECT_TRUE(same_areas && found_entries * 100 >= fit_entries * 98)
      << found_areas.size() << " areas against " << fit_areas.size() << ", " << found_entries
      << " entries against " << fit_entries << "\n"
      << suggested.configuration;
}

INSTANTIATE_TEST_SUITE_P(lists, other_list,
                         ::testing::Values("amiga_ftp_index_1993", "c64_club_disks",
                                           "datastorm_cat", "fish_disk_catalog",
                                           "fuzzylogic_capture", "northern_lights",
                                           "phreak_filesbbs", "taifun_pd_disks", "toga_pd_library"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param);
                         });

TEST(example_list, suggestion_reads_it_as_its_configuration) {
  const fs::path examples = fs::path(VIRLO_SOURCE_DIR) / "examples";
  expect_same_reading(examples / "files.txt", read_file(examples / "virlo.cfg"));
}

TEST(generated_list, suggestion_reads_it_as_the_generated_configuration) {
  const std::string generator = VIRLO_LISTGEN;
  if (generator.empty()) GTEST_SKIP() << "the list generator is built with -DVIRLO_BUILD_BENCH=ON";
  temp_dir dir;
  const testing::run_result made = testing::run_command(
      generator, {"--seed", "1", "--size-mb", "2", "--out", dir.path().string()}, dir.path());
  ASSERT_EQ(made.status, 0) << made.err;
  // The generator cuts its area names to 40 characters, but its NAMELEN of
  // 40 counts the blank after the name tag " :" too, and so takes only 39
  // of them: two names lose their last character, and their areas the group
  // the generator gave them. The suggestion takes the names whole, as NAMELEN
  // 41 does.
  std::string fitted = read_file(dir.path() / "virlo.cfg");
  const std::size_t name_length = fitted.find("NAMELEN = 40\r\n");
  ASSERT_NE(name_length, std::string::npos);
  fitted.replace(name_length, 14, "NAMELEN = 41\r\n");
  expect_same_reading(dir.path() / "files.txt", fitted);
}

}  // namespace
}  // namespace virlo
