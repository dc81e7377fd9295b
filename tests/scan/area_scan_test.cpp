/*
 * Checks how scan_areas finds area headers, names, groups and the trailer in a file list, and
 * which errors stop it. Most tests hand a layout and a literal text to scan_text, which stores the
 * text as files.txt, scans it and returns the areas with the console output; scan_error does the
 * same for texts that must fail. Expected offsets are mostly sums of the sizes of the pieces a
 * text is built from, so changing a piece moves the expectation with it. The two tests at the end
 * run the whole program on a configuration file and compare its output and the lists it writes.
 */
#include "scan/area_scan.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>

#include "support/test_support.h"

namespace virlo {
namespace {

using testing::read_file;
using testing::run_virlo;
using testing::temp_dir;
using testing::write_file;

// A layout with the name in the header line itself.
list_layout one_line_layout(std::int32_t files_line = 1) {
  // Line numbers of an area count from 1 at its header line. With name_line and files_line both 1,
  // the name stands on the header line and the very next line may already be another header. The
  // tests start from this layout and change single fields.
  list_layout settings;
  settings.header_tag = "#";
  settings.name_line = 1;
  settings.name_tag = "Area:";
  settings.name_len = 30;
  settings.files_line = files_line;
  settings.description_column = 20;
  return settings;
}

// Runs the scan over `text` as the file list and keeps what it printed.
struct scan_outcome {
  area_table areas;
  std::string console_text;
  std::int64_t trailer_offset = 0;  // 0: no trailer
};

scan_outcome scan_text(const list_layout& settings, const std::string& text,
                       const group_map& groups = {}) {
  // Locals are destroyed in reverse order, so the list and the folder guard go before the
  // temporary folder they depend on. The name files.txt matters too: the expected messages contain
  // it.
  temp_dir dir;
  testing::current_folder inside(dir.path());
  write_file("files.txt", text);
  file_list list;
  // An ASSERT_ macro can't be used here, because it returns without a value and this function
  // returns a scan_outcome. A failed open is therefore recorded and the scan still runs.
  EXPECT_TRUE(list.open("files.txt"));
  testing::captured_console console;
  scan_outcome outcome;
  scan_result result = scan_areas(list, settings, groups, console.out());
  outcome.areas = result.areas;
  // A trailer in the very first line would also give 0, so the tests that expect one put at least
  // one area before it.
  if (result.trailer) outcome.trailer_offset = result.trailer->offset;
  outcome.console_text = console.text();
  return outcome;
}

// Works because scan_text lets a run_error pass through. ADD_FAILURE only records the failure and
// doesn't leave the function, so a scan that succeeds by mistake goes on to the empty error
// returned at the end.
run_error scan_error(const list_layout& settings, const std::string& text) {
  try {
    scan_text(settings, text);
  } catch (const run_error& error) {
    return error;
  }
  ADD_FAILURE() << "the scan did not fail";
  return {};
}

TEST(scan_areas, header_offset_is_the_start_of_the_header_line) {
  list_layout settings = one_line_layout();
  settings.header_tag = "====";
  settings.name_line = 2;
  settings.files_line = 3;
  // The head takes 6 + 302 = 308 bytes and the first area 6 + 11 + 13 = 30, which puts the headers
  // at 308 and 338. Line ends count with both their bytes.
  const std::string head = "Head\r\n" + std::string(300, 'h') + "\r\n";  // two lines
  const std::string first = "====\r\nArea: One\r\nFILE.ZIP  x\r\n";
  // The blank before the tag shows that the name tag need not begin its line, while the header tag
  // here does.
  const std::string second = "====\r\n Area: Two\r\nFILE.ZIP  y\r\n";
  scan_outcome outcome = scan_text(settings, head + first + second + "tail\r\n");
  ASSERT_EQ(outcome.areas.size(), 2u);
  EXPECT_EQ(outcome.areas[0].area_name, "One");
  EXPECT_EQ(outcome.areas[0].header_offset, static_cast<std::int64_t>(head.size()));
  EXPECT_EQ(outcome.areas[1].area_name, "Two");
  EXPECT_EQ(outcome.areas[1].header_offset, static_cast<std::int64_t>(head.size() + first.size()));
  EXPECT_EQ(outcome.areas[1].group_size, 0u);
  // The physical lines of the headers: the 300 bytes of the head's second
  // line are two pieces but one line.
  EXPECT_EQ(outcome.areas[0].header_line, 3);
  EXPECT_EQ(outcome.areas[1].header_line, 6);
  EXPECT_EQ(outcome.trailer_offset, 0);
}

TEST(scan_areas, header_in_the_second_piece_of_a_long_line) {
  // The second piece of a 300-byte line begins at byte 255 and may be a header.
  list_layout settings = one_line_layout();
  const std::string text = std::string(255, 'x') + "#Area: Piece\n#Area: Next\n";
  scan_outcome outcome = scan_text(settings, text);
  ASSERT_EQ(outcome.areas.size(), 2u);
  EXPECT_EQ(outcome.areas[0].area_name, "Piece");
  EXPECT_EQ(outcome.areas[0].header_offset, 255);
  // 13 is the length of "#Area: Piece" with its line feed.
  EXPECT_EQ(outcome.areas[1].header_offset, 255 + 13);
}

TEST(scan_areas, trailer_offset_is_the_start_of_the_trailer_line) {
  list_layout settings = one_line_layout();
  settings.trailer_tag = "--";
  const std::string before = "#Area: One\r\nFILE.ZIP  x\r\n";
  scan_outcome outcome = scan_text(settings, before + "-- end\r\n#Area: Later\r\n");
  // The header after the trailer is not recorded: the scan stops at the trailer.
  ASSERT_EQ(outcome.areas.size(), 1u);
  EXPECT_EQ(outcome.trailer_offset, static_cast<std::int64_t>(before.size()));
}

TEST(scan_areas, an_area_ends_where_the_next_header_or_the_trailer_begins) {
  list_layout settings = one_line_layout();
  settings.trailer_tag = "--";
  const std::string one = "#Area: One\nFILE.ZIP  x\n";
  // A header without a name records no area but still ends the one before it. The pieces are 23,
  // 19 and 23 bytes long, so One ends at 23, where the nameless header begins, and Two at 65,
  // where the trailer begins.
  const std::string nameless = "#Area:\nFILE.ZIP  y\n";
  const std::string two = "#Area: Two\nFILE.ZIP  z\n";
  scan_outcome outcome = scan_text(settings, one + nameless + two + "-- end\n");
  ASSERT_EQ(outcome.areas.size(), 2u);
  EXPECT_EQ(outcome.areas[0].end_offset, static_cast<std::int64_t>(one.size()));
  EXPECT_EQ(outcome.areas[1].end_offset,
            static_cast<std::int64_t>(one.size() + nameless.size() + two.size()));
  // Without a trailer the last area runs to the end of the list.
  outcome = scan_text(one_line_layout(), one + two);
  ASSERT_EQ(outcome.areas.size(), 2u);
  EXPECT_EQ(outcome.areas[0].end_offset, static_cast<std::int64_t>(one.size()));
  EXPECT_EQ(outcome.areas[1].end_offset, -1);
}

TEST(scan_areas, lines_before_the_name_line_are_not_examined) {
  // A trailer line and a header line stand between the header and its name line.
  list_layout settings = one_line_layout(4);
  settings.name_line = 4;
  settings.trailer_tag = "--";
  const std::string area = "#\n-- no trailer\n#\nArea: A\n";
  scan_outcome outcome = scan_text(settings, area + "-- end\n#\nx\nArea: B\n");
  ASSERT_EQ(outcome.areas.size(), 1u);
  EXPECT_EQ(outcome.areas[0].area_name, "A");
  EXPECT_EQ(outcome.trailer_offset, static_cast<std::int64_t>(area.size()));
}

TEST(scan_areas, trailer_tag_that_never_begins_a_line_leaves_no_trailer) {
  // In the text below "--" stands only at the end of a line, and no line begins with a blank, so "
  // #" does not match the header lines either.
  for (std::string tag : {"", "--", " #"}) {
    list_layout settings = one_line_layout();
    settings.trailer_tag = tag;
    scan_outcome outcome = scan_text(settings, "#Area: One\nx --\n#Area: Two\n");
    EXPECT_EQ(outcome.areas.size(), 2u) << "trailer tag '" << tag << "'";
    EXPECT_EQ(outcome.trailer_offset, 0) << "trailer tag '" << tag << "'";
  }
}

TEST(scan_areas, files_line_not_after_the_name_line_skips_nothing) {
  // The line after the name line is examined at once and may be a header.
  for (std::int32_t files_line : {1, 2, 3}) {
    list_layout settings = one_line_layout(files_line);
    settings.name_line = 3;
    // The second area's header is the "#" at byte 14 (2 + 2 + 10), directly after the first name
    // line. Skipping even one line would take the "#" at 16 instead, and its name line would then
    // lie past the end of the list.
    scan_outcome outcome = scan_text(settings, "#\nx\nArea: One\n#\n#\nArea: Two\n");
    ASSERT_EQ(outcome.areas.size(), 2u) << "files line " << files_line;
    EXPECT_EQ(outcome.areas[1].area_name, "Two");
    EXPECT_EQ(outcome.areas[1].header_offset, 14) << "files line " << files_line;
  }
}

TEST(scan_areas, negative_name_line_makes_the_header_the_name_line) {
  // The lines skipped up to the files line are still counted from the name line.
  list_layout settings = one_line_layout(1);
  settings.name_line = -1;
  scan_outcome outcome = scan_text(settings, "#Area: One\nx\n#Area: Hidden\n#Area: Two\ny\nz\n");
  ASSERT_EQ(outcome.areas.size(), 2u);
  EXPECT_EQ(outcome.areas[0].area_name, "One");
  EXPECT_EQ(outcome.areas[1].area_name, "Two");
}

TEST(scan_areas, name_is_cut_by_name_len_from_the_end_of_the_tag) {
  // The length counts every character after the tag, and blanks and tabs are trimmed from both
  // ends after the cut: 6 characters of "  Mail Boxes" are "  Mail", which leaves "Mail". A length
  // of -1 cuts nothing, the first tag in the line counts, and a NUL ends the name. That line gives
  // its size, 11, because a plain literal would stop at the NUL.
  struct {
    std::int32_t name_len;
    std::string line, name;
  } cases[] = {
      {6, "#Area:  Mail Boxes\n", "Mail"},  // leading blanks count
      {8, "#Area: Mail Boxes\n", "Mail Bo"},
      {200, "#Area: Mail  Boxes \r\n", "Mail  Boxes"},  // inner blanks stay
      {-1, "#Area:\tTabbed\t\r\n", "Tabbed"},
      {30, "#Area: Area: Twice\n", "Area: Twice"},
      {30, std::string("#Area: A\0B\n", 11), "A"},
      {30, "#Area: Caf\xE9\n", "Caf\xE9"},
  };
  for (auto& c : cases) {
    list_layout settings = one_line_layout();
    settings.name_len = c.name_len;
    scan_outcome outcome = scan_text(settings, c.line);
    ASSERT_EQ(outcome.areas.size(), 1u) << "for '" << c.line << "'";
    EXPECT_EQ(outcome.areas[0].area_name, c.name) << "for '" << c.line << "'";
  }
}

TEST(scan_areas, empty_name_records_nothing_and_warns_with_the_line_number) {
  list_layout settings = one_line_layout(3);
  scan_outcome outcome =
      scan_text(settings, "Head\n#Area: \t \r\n#Area:\n#Area: Real\nintro\nFILE.ZIP  x\n");
  ASSERT_EQ(outcome.areas.size(), 1u);
  EXPECT_EQ(outcome.areas[0].header_offset, 5 + 11 + 7);
  EXPECT_EQ(outcome.console_text,
            "\n reading files.txt "
            "\n Warning: empy Areaname in Line 2 "
            "\n Warning: empy Areaname in Line 3 "
            "\n 1 Areas found"
            "\n 1 Areas in \"_group undefined\"");
}

TEST(scan_areas, group_comes_from_the_first_exactly_matching_link) {
  // The names in the list differ from the links only in case or in the number of blanks, and that
  // is enough to leave them without a group. For "Archivers" the earlier link wins, so the group
  // is Tools and not Other.
  group_map groups = {{"archivers", "Lower"},
                      {"Archivers", "Tools"},
                      {"Archivers", "Other"},
                      {"Disk Utils", "Tools"},
                      {"Mail", "Mail"}};
  list_layout settings = one_line_layout();
  scan_outcome outcome = scan_text(
      settings, "#Area: Archivers\n#Area: DiskUtils\n#Area: Disk  Utils\n#Area: MAIL\n", groups);
  ASSERT_EQ(outcome.areas.size(), 4u);
  EXPECT_EQ(outcome.areas[0].group_name, "Tools");
  for (std::size_t i = 1; i < 4; ++i) {
    EXPECT_EQ(outcome.areas[i].group_name, "_group undefined") << outcome.areas[i].area_name;
  }
  EXPECT_NE(outcome.console_text.find("\n 4 Areas found\n 3 Areas in \"_group undefined\""),
            std::string::npos);
}

TEST(scan_areas, errors_name_the_line_and_the_file_list) {
  // Code 3 means the name line was read but lacks the tag, and the message quotes that line with
  // its line end. Code 50 means the list ended before the name line or the files line. Code 20
  // means the scan reached the end without a named area; a nameless header does not count.
  struct {
    std::int32_t name_line, files_line;
    std::string text;
    int code;
    std::string message;
  } cases[] = {
      {2, 3, "#\r\nno tag\r\n", 3, "invalid Area-Header: Name not found in Line 2\nno tag\r\n"},
      {2, 3, "#\n", 50, "unexpected end of file in files.txt"},
      {1, 3, "#Area: A\nintro", 50, "unexpected end of file in files.txt"},
      {1, 1, "head\n", 20, "no Areas found in files.txt "},
      {1, 1, "#Area:\n", 20, "no Areas found in files.txt "},
      {1, 1, "", 20, "no Areas found in files.txt "},
  };
  for (auto& c : cases) {
    list_layout settings = one_line_layout(c.files_line);
    settings.name_line = c.name_line;
    run_error error = scan_error(settings, c.text);
    EXPECT_EQ(error.code, c.code) << "for '" << c.text << "'";
    EXPECT_EQ(error.message, c.message) << "for '" << c.text << "'";
  }
}

TEST(scan_areas, file_list_without_positions_fails_with_108) {
  // A pipe can be read but has no file position, which makes the position query fail while reading
  // itself works.
  int pipe_ends[2];
  ASSERT_EQ(::pipe(pipe_ends), 0);
  const std::string text = "head\n#Area: One\n";
  // The few bytes fit into the pipe's buffer, so the write does not wait for a reader. The write
  // end is closed afterwards so that a reader meets the end of the data instead of waiting for
  // more.
  ASSERT_EQ(::write(pipe_ends[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
  ::close(pipe_ends[1]);
  temp_dir dir;
  testing::current_folder inside(dir.path());
  // The link gives the pipe the name files.txt, which the error message repeats. The read end must
  // stay open until the list has been opened through this path; after that the list has its own
  // descriptor.
  const std::string pipe_path = "/proc/self/fd/" + std::to_string(pipe_ends[0]);
  ASSERT_EQ(::symlink(pipe_path.c_str(), "files.txt"), 0);
  file_list list;
  ASSERT_TRUE(list.open("files.txt"));
  ::close(pipe_ends[0]);

  list_layout settings = one_line_layout();
  testing::captured_console console;
  try {
    scan_areas(list, settings, {}, console.out());
    ADD_FAILURE() << "the scan did not fail";
  } catch (const run_error& error) {
    EXPECT_EQ(error.code, 108);
    EXPECT_EQ(error.message, "cannot get filepos in files.txt");
    EXPECT_EQ(error.library_error, ESPIPE);
  }
}

// The same settings as one_line_layout(), written as the configuration file the program reads.
const std::string layout_config =
    "HEADER = #\nNAMELINE = 1\nNAMETAG = Area:\nNAMELEN = 30\nFILESLINE = 1\n"
    "DESCRIPTIONCOLUMN = 20\n";

// What a run with /a prints before the scan's own results. It ends with the "reading" message that
// scan_areas prints first, so the tests append only what follows.
const std::string config_echo =
    " creating lists of areas and groups only \n reading virlo.cfg "
    "\n area header starts with: # \n areaname in line: 1 \n areanametag: Area: "
    "\n areanamelength: 30 \n no Trailer\n files beginning in line: 1 "
    "\n file description beginning in column: 20 \n 0 areas defined "
    "\n reading files.txt ";

// The headers follow each other without file lines, which the layout allows because files_line is
// 1.
std::string numbered_headers(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += "#Area: A" + std::to_string(i) + "\r\n";
  return text;
}

TEST(scan_areas, takes_999_areas) {
  // Empty names among them do not count.
  temp_dir dir;
  write_file(dir.path() / "virlo.cfg", layout_config);
  write_file(dir.path() / "files.txt", "#Area:\n" + numbered_headers(999) + "#Area:  \r\n");
  testing::run_result result = run_virlo({"files.txt", "/a"}, dir.path());
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out, config_echo +
                            "\n Warning: empy Areaname in Line 1 "
                            "\n Warning: empy Areaname in Line 1001 "
                            "\n 999 Areas found\n 999 Areas in \"_group undefined\""
                            "\n creating files.are\n sorting Groups\n sorting Areas in Groups"
                            "\n List of Groups and Areas written to files.grp\n Success");
  std::string area_list = "999 Areas found in files.txt \r\ncreated by VIRLO V1.1\r\n\r\n";
  // The area list keeps the order of the file list, unlike the group list, which is sorted.
  for (int i = 1; i <= 999; ++i) area_list += "  A" + std::to_string(i) + "\r\n";
  EXPECT_EQ(read_file(dir.path() / "files.are"), area_list);
  std::string group_list = read_file(dir.path() / "files.grp");
  // Names sort as texts: A1, A10, A100, A101, ...
  const std::string group_head =
      "Groups and Areas in files.txt \r\ncreated by VIRLO V1.1\r\n\r\n"
      "   _group undefined \r\n     A1\r\n     A10\r\n     A100\r\n";
  EXPECT_EQ(group_list.substr(0, group_head.size()), group_head);
  const std::string group_tail = "\r\n     A998\r\n     A999";
  // Without this check a shorter text would make the subtraction below wrap around, and substr
  // would throw.
  ASSERT_GE(group_list.size(), group_tail.size());
  EXPECT_EQ(group_list.substr(group_list.size() - group_tail.size()), group_tail);
}

TEST(scan_areas, the_1000th_area_ends_the_run_with_error_10) {
  temp_dir dir;
  write_file(dir.path() / "virlo.cfg", layout_config);
  write_file(dir.path() / "files.txt", numbered_headers(1000) + "#Area: A1001\r\n");
  testing::run_result result = run_virlo({"files.txt", "/a"}, dir.path());
  EXPECT_EQ(result.status, 10);
  EXPECT_EQ(result.err, "\n error 10: too many Areas");
  // The run stops during the scan: no count of areas is printed, and neither list file exists
  // afterwards.
  EXPECT_EQ(result.out, config_echo);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "files.are"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "files.grp"));
}

}  // namespace
}  // namespace virlo
