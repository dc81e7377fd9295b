// The catalogue ("/json") on real lists: with DATEFORMAT and SIZES the
// corpus lists (../shared/corpus, skipped when absent) give their entries'
// sizes and dates, the IPF document and the lists stay byte for byte as
// without the keys, and every catalogue, these and the golden cases', is
// valid JSON that matches docs/catalogue.schema.json.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace virlo {
namespace {

namespace fs = std::filesystem;
using testing::read_file;
using testing::run_command;
using testing::run_virlo;
using testing::temp_dir;
using testing::write_file;

const fs::path source_dir = fs::path(VIRLO_SOURCE_DIR);

// `config` with `keys` (lines) added before its GROUPS section.
std::string with_keys(const std::string& config, const std::string& keys) {
  std::size_t groups = config.find("\nGROUPS");
  groups = groups == std::string::npos ? config.size() : groups + 1;
  return config.substr(0, groups) + keys + config.substr(groups);
}

// Whether python3 can check a catalogue against the schema.
bool can_validate() {
  static const bool can = [] {
    if (testing::find_program("python3").empty()) return false;
    temp_dir dir;
    return run_command(testing::find_program("python3"), {"-c", "import jsonschema"}, dir.path())
               .status == 0;
  }();
  return can;
}

void expect_valid_catalogues(const std::vector<std::string>& paths) {
  if (!can_validate()) GTEST_SKIP() << "no python3 with jsonschema";
  std::vector<std::string> args = {(source_dir / "scripts" / "validate-catalogue.py").string()};
  args.insert(args.end(), paths.begin(), paths.end());
  temp_dir dir;
  const testing::run_result run = run_command(testing::find_program("python3"), args, dir.path());
  EXPECT_EQ(run.status, 0) << run.out << run.err;
}

struct corpus_fields {
  const char* name;
  int least_percent;  // of the entries that have a size and a date
};

class corpus_catalogue : public ::testing::TestWithParam<corpus_fields> {};

TEST_P(corpus_catalogue, has_sizes_and_dates_and_keeps_the_classic_outputs) {
  const fs::path folder = source_dir / ".." / "shared" / "corpus" / GetParam().name;
  if (!fs::exists(folder / "list.txt")) GTEST_SKIP() << "no corpus at " << folder;
  temp_dir dir;
  fs::copy_file(folder / "list.txt", dir.path() / "list.txt");
  const std::string config = read_file(folder / "virlo.cfg");
  write_file(dir.path() / "plain.cfg", config);
  write_file(dir.path() / "keys.cfg",
             with_keys(config, "DATEFORMAT = %m-%d-%y\r\nSIZES = yes\r\n"));

  const char* classic_outputs[] = {"list.ipf", "list.are", "list.grp"};
  ASSERT_EQ(run_virlo({"list.txt", "/c", "plain.cfg"}, dir.path()).status, 0);
  std::vector<std::string> plain;
  for (const char* name : classic_outputs) plain.push_back(read_file(dir.path() / name));
  const testing::run_result run = run_virlo({"list.txt", "/c", "keys.cfg", "/json"}, dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  for (std::size_t i = 0; i < plain.size(); ++i) {
    EXPECT_TRUE(read_file(dir.path() / classic_outputs[i]) == plain[i]) << classic_outputs[i];
  }

  rapidjson::Document catalogue;
  const std::string json = read_file(dir.path() / "list.json");
  catalogue.Parse(json.c_str(), json.size());
  ASSERT_FALSE(catalogue.HasParseError());
  std::int64_t files = 0;
  std::int64_t complete = 0;
  for (const auto& group : catalogue["groups"].GetArray()) {
    for (const auto& area : group["areas"].GetArray()) {
      for (const auto& file : area["files"].GetArray()) {
        ++files;
        complete += file["size"].IsInt64() && file["date"].IsString();
      }
    }
  }
  EXPECT_GT(files, 0);
  EXPECT_GE(complete * 100, files * GetParam().least_percent) << complete << " of " << files;
  expect_valid_catalogues({(dir.path() / "list.json").string()});
}

// beehive_bbs lists 215 files "STORED OFF-LINE", without size and date.
INSTANTIATE_TEST_SUITE_P(corpus, corpus_catalogue,
                         ::testing::Values(corpus_fields{"beehive_bbs", 87},
                                           corpus_fields{"psychotronic_bbs", 99},
                                           corpus_fields{"walnut_cpm_index", 99}),
                         [](const ::testing::TestParamInfo<corpus_fields>& info) {
                           return std::string(info.param.name);
                         });

TEST(catalogue, golden_catalogues_match_the_schema) {
  std::vector<std::string> catalogues;
  for (const auto& entry : fs::recursive_directory_iterator(source_dir / "tests" / "cases")) {
    // The catalogues the cases expect; a case's input may be named so too.
    const std::string path = entry.path().string();
    if (entry.path().extension() == ".json" && path.find("/expect/") != std::string::npos) {
      catalogues.push_back(path);
    }
  }
  ASSERT_FALSE(catalogues.empty());
  expect_valid_catalogues(catalogues);
}

}  // namespace
}  // namespace virlo
