// Runs every case folder under tests/cases through the real program.
//
// A case folder holds:
//   program        "virlo-check" for a case of the checker, "virlo-archive"
//                  for one of the archive (none: virlo)
//   args           the arguments, one per line (an empty file: no arguments)
//   in/            files put into an empty working folder before the run
//                  (links and sub-folders included), all dated
//                  31 Dec 1999 12:00 UTC so that "/d" gives 12/31/99
//   expect/status  the exit status
//   expect/stdout, expect/stderr   what the program prints, byte for byte
//   expect/files/  every file the working folder holds afterwards that is not
//                  an unchanged input, byte for byte
// With VIRLO_UPDATE_CASES=1 in the environment the expectations are written
// from the run instead (review every changed byte before committing).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>

#include "support/test_support.h"

namespace fs = std::filesystem;
using virlo::testing::read_file;
using virlo::testing::write_file;

namespace {

std::vector<std::string> case_names() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(VIRLO_CASES_DIR)) {
    if (entry.is_directory()) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Regular files below `root` (links followed), by their path relative to it.
std::map<std::string, std::string> files_below(const fs::path& root) {
  std::map<std::string, std::string> files;
  if (!fs::exists(root)) return files;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
       ++it) {
    if (it->is_symlink()) {
      it.disable_recursion_pending();
      continue;  // links stand for devices or other inputs; their target is not ours
    }
    if (it->is_regular_file()) {
      files[fs::relative(it->path(), root).string()] = read_file(it->path());
    }
  }
  return files;
}

std::string visible(const std::string& bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (c == '\n') {
      out += "\\n\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c < 32 || c >= 127) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// A short account of where two texts part, for the failure message.
std::string difference(const std::string& expected, const std::string& actual) {
  std::size_t at = 0;
  while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
  std::size_t from = at > 120 ? at - 120 : 0;
  std::ostringstream text;
  text << "first difference at byte " << at << " (expected " << expected.size() << " bytes, got "
       << actual.size() << ")\n--- expected from byte " << from << ":\n"
       << visible(expected.substr(from, 300)) << "\n--- actual from byte " << from << ":\n"
       << visible(actual.substr(from, 300));
  return text.str();
}

class golden_case : public ::testing::TestWithParam<std::string> {};

TEST_P(golden_case, matches_expectations) {
  const fs::path case_dir = fs::path(VIRLO_CASES_DIR) / GetParam();
  const fs::path expect = case_dir / "expect";
  virlo::testing::temp_dir work;
  if (fs::exists(case_dir / "in")) {
    fs::copy(case_dir / "in", work.path(),
             fs::copy_options::recursive | fs::copy_options::copy_symlinks);
  }
  for (const auto& entry : fs::recursive_directory_iterator(work.path())) {
    if (entry.is_regular_file() && !entry.is_symlink()) {
      virlo::testing::date_new_year_eve_1999(entry.path());
    }
  }
  std::map<std::string, std::string> inputs = files_below(work.path());

  // A case of the checker or the archive names it in a file "program"; the
  // others run virlo.
  const std::string program =
      fs::exists(case_dir / "program") ? read_file(case_dir / "program") : std::string();
  const char* binary = program.starts_with("virlo-check")     ? VIRLO_CHECK_BINARY
                       : program.starts_with("virlo-archive") ? VIRLO_ARCHIVE_BINARY
                                                              : VIRLO_BINARY;
  virlo::testing::run_result result = virlo::testing::run_command(
      binary, virlo::testing::read_arguments(case_dir / "args"), work.path());

  std::map<std::string, std::string> outputs = files_below(work.path());
  for (auto it = outputs.begin(); it != outputs.end();) {
    auto input = inputs.find(it->first);
    it = input != inputs.end() && input->second == it->second ? outputs.erase(it) : std::next(it);
  }

  if (std::getenv("VIRLO_UPDATE_CASES") != nullptr) {
    fs::remove_all(expect);
    fs::create_directories(expect / "files");
    write_file(expect / "status", std::to_string(result.status) + "\n");
    write_file(expect / "stdout", result.out);
    write_file(expect / "stderr", result.err);
    for (const auto& [name, bytes] : outputs) {
      fs::create_directories((expect / "files" / name).parent_path());
      write_file(expect / "files" / name, bytes);
    }
    GTEST_SKIP() << "expectations written";
  }

  EXPECT_EQ(std::stoi(read_file(expect / "status")), result.status);
  std::string expected_out = read_file(expect / "stdout");
  EXPECT_TRUE(expected_out == result.out) << "stdout: " << difference(expected_out, result.out);
  std::string expected_err = read_file(expect / "stderr");
  EXPECT_TRUE(expected_err == result.err) << "stderr: " << difference(expected_err, result.err);

  std::map<std::string, std::string> expected_files = files_below(expect / "files");
  for (const auto& [name, bytes] : expected_files) {
    auto written = outputs.find(name);
    if (written == outputs.end()) {
      ADD_FAILURE() << name << ": expected, but not written (or equal to the input)";
    } else {
      EXPECT_TRUE(bytes == written->second) << name << ": " << difference(bytes, written->second);
    }
  }
  for (const auto& [name, bytes] : outputs) {
    if (!expected_files.contains(name)) ADD_FAILURE() << name << ": written, but not expected";
  }
}

INSTANTIATE_TEST_SUITE_P(cases, golden_case, ::testing::ValuesIn(case_names()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           return info.param;
                         });

}  // namespace
