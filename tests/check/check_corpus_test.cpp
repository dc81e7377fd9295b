// virlo-check on the real file lists beside the project (../shared/corpus),
// each with the configuration fitted to it: they read without a warning.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/test_support.h"

namespace virlo {
namespace {

namespace fs = std::filesystem;

TEST(check_corpus, fitted_lists_give_no_warning) {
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
    EXPECT_EQ(result.status, 0) << name << "\n" << result.out << result.err;
    EXPECT_EQ(result.err, "") << name;
    EXPECT_EQ(result.out.find(": warning: "), std::string::npos) << name << "\n" << result.out;
    EXPECT_NE(result.out.find("list.txt: "), std::string::npos) << name;  // the summary
    // It writes no file.
    int files = 0;
    for ([[maybe_unused]] const auto& written : fs::directory_iterator(dir.path())) ++files;
    EXPECT_EQ(files, 2) << name;
  }
  EXPECT_EQ(lists, 5);
}

}  // namespace
}  // namespace virlo
