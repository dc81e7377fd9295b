// End-to-end tests of the document writer where the inputs are too big for a
// case folder: the split thresholds, a group spread over three files, and
// the cut of a long title. Each test runs the real program on a generated
// file list and compares whole documents with ones built here from the
// writer's rules.
//
// The file list of every test has a preface of "x" lines and areas of two
// lines, "== Name" and one file entry "N.ZIP  ...  n" (no trailer). With
// FILESLINE 2 each such area counts
//   4 (heading, highlighted line, index entry) + 2 (intro block opened)
//   + 1 (the header line as intro) + 1 (intro closed, list opened)
//   + 2 (term and description) + 1 (list closed) = 11 lines,
// and the first file counts 2 (title) + 3 (preface heading) + 25 (credit
// page) = 30 lines besides the preface lines.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "support/test_support.h"

namespace virlo {
namespace {

using testing::repeated;

// The groups of the configuration: a group name followed by its areas.
using group_lines = std::vector<std::vector<std::string>>;

std::string configuration_text(const group_lines& groups) {
  std::string text =
      "HEADER = ==\nNAMELINE = 1\nNAMETAG = ==\nNAMELEN = 40\n"
      "FILESLINE = 2\nDESCRIPTIONCOLUMN = 15\n\nGROUPS\n";
  for (const auto& block : groups) {
    for (const auto& line : block) text += line + "\n";
    text += "\n";
  }
  return text;
}

// An area of the file list with one file entry, or with `other_lines`
// lines "x" after it, each of them a term with an empty definition.
std::string list_area(const std::string& name, int other_lines = 0) {
  return "== " + name + "\n" + name.substr(0, 1) + ".ZIP         " + name.substr(0, 1) + "\n" +
         repeated("x\n", other_lines);
}

// The document as written, "\n" standing for the CR LF of the file.
std::string crlf(const std::string& text) {
  std::string out;
  out.reserve(text.size() * 2);
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// Equal documents, or where they part: the documents are too long for the
// failure message of a plain comparison.
::testing::AssertionResult same_document(const std::string& actual, const std::string& expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  std::size_t at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
  std::size_t from = at > 200 ? at - 200 : 0;
  return ::testing::AssertionFailure()
         << "documents part at byte " << at << " (" << actual.size() << " bytes written, "
         << expected.size() << " expected)\n--- written:\n"
         << actual.substr(from, 400) << "\n--- expected:\n"
         << expected.substr(from, 400);
}

const char* const credit_page =
    "\n:h1.VIRLO\n:p.\n:lines align=center.\n:p.\n\nthis document has been created by"
    "\n:font facename=Helv size=24x18.\n\nVIRLO Version 1.1\n:font facename=default."
    "\n\na converter of mailbox file lists into online documents\n:elines.\n"
    "\n:font facename=Courier size=10x10.\n:lines align=left.\n:p.\n"
    "\nQuestions about the files listed here&colon. please ask the sysop"
    "\nof the system that published this list.\n:font facename=default.\n:p.\n:elines.\n";

// Comment line, title, preface of `preface_lines` lines "x", credit page.
std::string first_file_head(const std::string& title, int preface_lines) {
  return ".* created by VIRLO V1.1\n:userdoc.\n:title.Filelist of  " + title +
         "\n:h1.sys\n:p.\n:lines align=left.\n:font facename=Courier size=10x10." +
         repeated("\nx", preface_lines) + "\n:elines.\n" + credit_page;
}

std::string later_file_head(const std::string& title) {
  return ":userdoc.\n:title.Filelist of " + title;
}

// A group section; without areas it is a continuation and lists none.
std::string group_section(const std::string& heading, const std::vector<std::string>& areas) {
  std::string text = "\n\n:h1." + heading + "\n:p.Group: " + heading;
  if (areas.empty()) return text;
  text += "\n:p." + std::to_string(areas.size()) + " Areas\n:sl compact.";
  for (const auto& area : areas) text += "\n:li.   " + area;
  return text + "\n:esl.";
}

std::string area_section(const std::string& name, const std::string& heading, int other_lines = 0) {
  std::string letter = name.substr(0, 1);
  return "\n:h2." + name + "\n:p.\n:hp2. Group&colon. " + heading + ",  Name&colon. " + name +
         ":ehp2.\n:i1." + name + "  {" + heading + "}" +
         "\n:lines align=left.\n:font facename=Courier size=10x10.\n== " + name +
         "\n:elines.\n:font facename=default.\n:dl break=fit tsize=23." + "\n:dt." + letter +
         ".ZIP        \n:dd." + letter + repeated("\n:dt.x\n:dd.", other_lines) + "\n:edl.\n";
}

const char* const document_end = "\n\n:euserdoc.";

struct run_in_folder {
  testing::temp_dir dir;
  testing::run_result result;

  run_in_folder(const group_lines& groups, const std::string& list,
                std::vector<std::string> options, const std::string& list_name = "files.lst") {
    testing::write_file(dir.file("virlo.cfg"), configuration_text(groups));
    testing::write_file(dir.file(list_name), list);
    EXPECT_TRUE(testing::date_new_year_eve_1999(dir.file(list_name)));
    options.insert(options.begin(), {list_name, "sys"});
    result = testing::run_virlo(options, dir.path());
  }
  std::string file(const std::string& name) const { return testing::read_file(dir.file(name)); }
  bool exists(const std::string& name) const { return std::filesystem::exists(dir.file(name)); }
};

// Groups Alpha (area Able) and Beta (area Bravo). When Bravo's group
// section is due, the first file counts
//   30 + preface + 7 (Alpha: heading 2, "1 Areas" 3, one area 1, end 1)
//   + 11 (Able) = 48 + preface,
// so a preface of 4452 lines gives exactly 4500 (no split) and one of 4453
// lines gives 4501 (split before Beta). At Alpha, the first group change,
// the count is 30 + preface, at most 4483: no split there.
TEST(ipf_document, splits_at_a_group_change_only_above_4500_lines) {
  const group_lines groups = {{"Alpha", "Able"}, {"Beta", "Bravo"}};
  for (int preface : {4452, 4453}) {
    SCOPED_TRACE(preface);
    run_in_folder run(groups, repeated("x\n", preface) + list_area("Able") + list_area("Bravo"),
                      {"/split"});
    ASSERT_EQ(run.result.status, 0) << run.result.err;
    EXPECT_EQ(run.result.err, "");
    std::string first = first_file_head("sys", preface) + group_section("Alpha", {"Able"}) +
                        area_section("Able", "Alpha");
    std::string beta = group_section("Beta", {"Bravo"}) + area_section("Bravo", "Beta");
    if (preface == 4452) {
      EXPECT_TRUE(same_document(run.file("virlo01.ipf"), crlf(first + beta + document_end)));
      EXPECT_FALSE(run.exists("virlo02.ipf"));
      EXPECT_NE(run.result.out.find("\n creating virlo01.ipf\n longest file-description: 1 (1)"),
                std::string::npos)
          << run.result.out;
    } else {
      EXPECT_TRUE(same_document(run.file("virlo01.ipf"), crlf(first + document_end)));
      EXPECT_TRUE(same_document(run.file("virlo02.ipf"),
                                crlf(later_file_head("sys") + beta + document_end)));
      EXPECT_NE(run.result.out.find("\n creating virlo01.ipf\n creating virlo02.ipf\n longest"),
                std::string::npos)
          << run.result.out;
    }
  }
}

// A long preface alone: at the first group change the count is
//   30 + 4471 = 4501, so the first file ends right after the credit page
// and the first group opens the second file with its full section.
TEST(ipf_document, long_preface_leaves_the_first_file_without_groups) {
  run_in_folder run({{"Alpha", "Able"}}, repeated("x\n", 4471) + list_area("Able"), {"/split"});
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  EXPECT_TRUE(
      same_document(run.file("virlo01.ipf"), crlf(first_file_head("sys", 4471) + document_end)));
  EXPECT_TRUE(same_document(run.file("virlo02.ipf"),
                            crlf(later_file_head("sys") + group_section("Alpha", {"Able"}) +
                                 area_section("Able", "Alpha") + document_end)));
}

// Group Alpha with Able and Baker; Able holds 2975 lines "x", each a term
// with an empty definition (2 lines). At Alpha the count is 30 + preface,
// far below 4500. When Baker is due, the first file counts
//   30 + preface + 8 (Alpha: heading 2, "2 Areas" 3, two areas 2, end 1)
//   + 11 + 2 * 2975 (Able) = 5999 + preface,
// so a preface of 1 line gives exactly 6000 (no split) and one of 2 lines
// gives 6001: Baker opens the second file under the continued group,
// without the list of its areas. The 6000 run also shows that more than
// 4500 lines split nothing within a group.
TEST(ipf_document, splits_within_a_group_only_above_6000_lines) {
  const group_lines groups = {{"Alpha", "Able", "Baker"}};
  const int able_lines = 2975;
  for (int preface : {1, 2}) {
    SCOPED_TRACE(preface);
    run_in_folder run(groups,
                      repeated("x\n", preface) + list_area("Able", able_lines) + list_area("Baker"),
                      {"/split"});
    ASSERT_EQ(run.result.status, 0) << run.result.err;
    std::string first = first_file_head("sys", preface) +
                        group_section("Alpha", {"Able", "Baker"}) +
                        area_section("Able", "Alpha", able_lines);
    if (preface == 1) {
      EXPECT_TRUE(same_document(run.file("virlo01.ipf"),
                                crlf(first + area_section("Baker", "Alpha") + document_end)));
      EXPECT_FALSE(run.exists("virlo02.ipf"));
    } else {
      EXPECT_TRUE(same_document(run.file("virlo01.ipf"), crlf(first + document_end)));
      EXPECT_TRUE(same_document(run.file("virlo02.ipf"),
                                crlf(later_file_head("sys") + group_section("Alpha (Part 2)", {}) +
                                     area_section("Baker", "Alpha (Part 2)") + document_end)));
    }
  }
}

// Group Alpha with Able, Baker and Charlie, then group Beta with Bravo;
// Able and Baker hold lines "x" (2 counted lines each).
// File 1 at Baker: 30 + 1 (preface) + 9 (Alpha with three areas)
//   + 11 + 2 * 2975 (Able) = 6001: split.
// File 2 at Charlie: 2 (title) + 2 (continued heading)
//   + 11 + 2 * 2993 (Baker) = 6001: split again.
// File 3 at Beta: 2 + 2 + 11 (Charlie) = 15, far below 4500: no split.
// The continuation headings are numbered, the list of areas stays in the
// first file, and Beta, a new group, has its full section again.
TEST(ipf_document, group_over_three_files_is_continued_twice) {
  const group_lines groups = {{"Alpha", "Able", "Baker", "Charlie"}, {"Beta", "Bravo"}};
  const int able_lines = 2975;
  const int baker_lines = 2993;
  run_in_folder run(groups,
                    "x\n" + list_area("Able", able_lines) + list_area("Baker", baker_lines) +
                        list_area("Charlie") + list_area("Bravo"),
                    {"/split", "/d"});
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  const std::string title = "sys,  12/31/99";
  EXPECT_TRUE(same_document(
      run.file("virlo01.ipf"),
      crlf(first_file_head(title, 1) + group_section("Alpha", {"Able", "Baker", "Charlie"}) +
           area_section("Able", "Alpha", able_lines) + document_end)));
  EXPECT_TRUE(
      same_document(run.file("virlo02.ipf"),
                    crlf(later_file_head(title) + group_section("Alpha (Part 2)", {}) +
                         area_section("Baker", "Alpha (Part 2)", baker_lines) + document_end)));
  EXPECT_TRUE(same_document(
      run.file("virlo03.ipf"),
      crlf(later_file_head(title) + group_section("Alpha (Part 3)", {}) +
           area_section("Charlie", "Alpha (Part 3)") + group_section("Beta", {"Bravo"}) +
           area_section("Bravo", "Beta") + document_end)));
  EXPECT_FALSE(run.exists("virlo04.ipf"));
  EXPECT_NE(run.result.out.find("\n creating virlo01.ipf\n creating virlo02.ipf\n creating "
                                "virlo03.ipf\n longest file-description: 1 (1) bytes\n Success"),
            std::string::npos)
      << run.result.out;
}

// The split of the first test (4501 lines at Beta) with the file list named
// virlo02.ipf: the first file is complete, the second one is refused before
// it is opened, and the file list stays as it was.
TEST(ipf_document, refuses_the_file_list_as_a_later_split_file) {
  const group_lines groups = {{"Alpha", "Able"}, {"Beta", "Bravo"}};
  const std::string list = repeated("x\n", 4453) + list_area("Able") + list_area("Bravo");
  run_in_folder run(groups, list, {"/split"}, "virlo02.ipf");
  EXPECT_EQ(run.result.status, 44);
  EXPECT_EQ(run.result.err, "\n error 44: cannot write virlo02.ipf: it is an input file");
  EXPECT_EQ(run.file("virlo02.ipf"), list);
  EXPECT_TRUE(same_document(run.file("virlo01.ipf"),
                            crlf(first_file_head("sys", 4453) + group_section("Alpha", {"Able"}) +
                                 area_section("Able", "Alpha") + document_end)));
  EXPECT_TRUE(run.result.out.ends_with("\n creating virlo01.ipf")) << run.result.out;
  EXPECT_TRUE(run.exists("virlo02.are"));
  EXPECT_TRUE(run.exists("virlo02.grp"));
}

// The title ":userdoc.\n:title.Filelist of  " takes 30 characters of the
// 259, so a system name has 229 left.
TEST(ipf_document, long_title_is_cut_to_259_characters_never_inside_a_symbol) {
  const std::string a224(224, 'a');
  struct {
    const char* what;
    std::string system_name;
    std::vector<std::string> options;
    std::string title;  // after "Filelist of  "
  } cases[] = {
      {"no symbol: cut at 259", std::string(240, 'a'), {}, std::string(229, 'a')},
      {"a symbol ending at 259 stays whole", a224 + "&bb", {}, a224 + "&amp."},
      {"a symbol over 259 goes whole", a224 + "a&bb", {}, a224 + "a"},
      {"a symbol ended before the cut pulls nothing back",
       std::string(200, 'a') + "&" + std::string(40, 'a'),
       {},
       std::string(200, 'a') + "&amp." + std::string(24, 'a')},
      {"the date is cut too", std::string(220, 'a'), {"/d"}, std::string(220, 'a') + ",  12/31/"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing::temp_dir dir;
    testing::write_file(dir.file("virlo.cfg"), configuration_text({}));
    testing::write_file(dir.file("files.lst"), list_area("Able"));
    EXPECT_TRUE(testing::date_new_year_eve_1999(dir.file("files.lst")));
    std::vector<std::string> args = {"files.lst", c.system_name};
    args.insert(args.end(), c.options.begin(), c.options.end());
    testing::run_result result = testing::run_virlo(args, dir.path());
    ASSERT_EQ(result.status, 0) << result.err;
    std::string document = testing::read_file(dir.file("files.ipf"));
    std::string expected_start =
        crlf(".* created by VIRLO V1.1\n:userdoc.\n:title.Filelist of  " + c.title + "\n:h1.");
    EXPECT_EQ(document.substr(0, expected_start.size()), expected_start);
  }
}

}  // namespace
}  // namespace virlo
