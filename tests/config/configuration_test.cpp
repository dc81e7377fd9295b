/*
 * Checks what read_configuration makes of small configuration texts: the settings, the group map,
 * the echoed text and the error that ends a read. Most tests append lines to settings_lines, a
 * minimal set that reads without error, and pass the bytes to read_config, which reads them from a
 * real file and folds success and failure into one record. The last two run the whole program
 * instead and judge its status and output.
 */
#include "config/configuration.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>

#include "base/errors.h"
#include "support/test_support.h"

namespace virlo {
namespace {

using testing::temp_dir;
using testing::write_file;

// White space and one sign may come before the digits, which end at the first other byte: "1e3"
// gives 1 and "0x10" gives 0. No digits there also gives 0. Values out of range stop at the
// nearest limit instead of wrapping round.
TEST(number_value, reads_leading_digits_only) {
  constexpr std::int32_t max = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t min = std::numeric_limits<std::int32_t>::min();
  struct {
    std::string text;
    std::int32_t value;
  } cases[] = {
      {"  42", 42},
      {"+7", 7},
      {"-2", -2},
      {"3 lines", 3},
      {"12abc", 12},
      {"x", 0},
      {"x12", 0},
      {"", 0},
      {"-", 0},
      {"+ 5", 0},
      {"\t5", 5},
      {" \t\v\f 9", 9},
      {"007", 7},
      {"0x10", 0},
      {"1e3", 1},
      {"2147483647", max},
      {"2147483648", max},
      {"99999999999999999999", max},
      {"-2147483648", min},
      {"-2147483649", min},
      {"-99999999999999999999", min},
  };
  for (auto& c : cases) EXPECT_EQ(number_value(c.text), c.value) << "for '" << c.text << "'";
}

// What the configuration reader makes of a file: the settings, the group map,
// the echo, and the error that ended it (code 0: none).
struct reading {
  // Filled only when the read succeeds; after an error settings and groups keep their defaults, so
  // look at the code first.
  list_layout settings;
  group_map groups;
  std::string echo;
  int code = 0;
  std::string message;
};

reading read_config(const std::string& bytes) {
  temp_dir dir;
  write_file(dir.file("virlo.cfg"), bytes);
  reading result;
  line_reader file;
  EXPECT_TRUE(file.open(dir.file("virlo.cfg"), read_mode::text));
  testing::captured_console console;
  try {
    configuration config = read_configuration(file, dir.file("virlo.cfg"), console.out());
    result.settings = config.layout;
    result.groups = config.groups;
  } catch (const run_error& error) {
    result.code = error.code;
    result.message = error.message;
  }
  // Taken after the try block, so a failed read still gives the text echoed before the error.
  result.echo = console.text();
  return result;
}

const std::string settings_but_header =
    "NAMELINE = 2\nNAMELEN = 40\nFILESLINE = 4\nDESCRIPTIONCOLUMN = 12\n";
// Must stay below settings_but_header: globals of one file are built in order, and this one copies
// the other's text.
const std::string settings_lines = "HEADER = ====\n" + settings_but_header;

TEST(read_configuration, text_values_keep_their_start_and_lose_their_end) {
  reading r = read_config(settings_lines +
                          "NAMETAG =  Area :\t \n"
                          "TRAILER = -- end --   \n");
  // One blank after the equals sign is dropped and the second belongs to the value, so "=  Area :"
  // gives " Area :".
  ASSERT_EQ(r.code, 0) << r.message;
  EXPECT_EQ(r.settings.name_tag, " Area :");
  EXPECT_EQ(r.settings.trailer_tag, "-- end --");
}

TEST(read_configuration, key_with_blanks_only_keeps_the_earlier_value) {
  reading r = read_config(settings_lines +
                          "NAMETAG = Area:\n"
                          "NAMETAG =    \n"
                          "NAMELEN = \n"
                          "HEADER =\n");
  ASSERT_EQ(r.code, 0) << r.message;
  EXPECT_EQ(r.settings.name_tag, "Area:");
  EXPECT_EQ(r.settings.name_len, 40);
  EXPECT_EQ(r.settings.header_tag, "====");
}

TEST(read_configuration, later_line_without_digits_resets_a_number) {
  // "many" is not blank, so unlike the empty value in the test above it replaces the earlier 40.
  // Having no digits, it leaves the length undefined, which is error 64.
  reading r = read_config(settings_lines + "NAMELEN = many\n");
  EXPECT_EQ(r.code, 64);
  EXPECT_EQ(r.message, "NameLen undefined");
}

TEST(read_configuration, layout_keys_are_kept_only_when_given) {
  reading classic = read_config(settings_lines);
  ASSERT_EQ(classic.code, 0) << classic.message;
  EXPECT_FALSE(classic.settings.file_name_width.has_value());
  EXPECT_FALSE(classic.settings.continuation_indent.has_value());
  EXPECT_TRUE(classic.settings.skip_patterns.empty());

  // Of a repeated number the last line wins (3, then 9), while SKIP lines add up. After GROUPS a
  // line is no longer a setting, so the last SKIP is a group name; with no area below it the echo
  // counts 0 areas.
  reading r = read_config(settings_lines +
                          "FILENAMEWIDTH = 3\n"
                          "SKIP = * files. * bytes.  \n"
                          "CONTINUATIONINDENT = 4 blanks\n"
                          "FILENAMEWIDTH = 9\n"
                          "SKIP =  -----*\n"
                          "SKIP =   \n"
                          "skip = lower case sets nothing\n"
                          "GROUPS\n"
                          "SKIP = a group name\n");
  ASSERT_EQ(r.code, 0) << r.message;
  EXPECT_EQ(r.settings.file_name_width, 9);
  EXPECT_EQ(r.settings.continuation_indent, 4);
  EXPECT_EQ(r.settings.skip_patterns, (std::vector<std::string>{"* files. * bytes.", " -----*"}));
  EXPECT_TRUE(
      r.echo.ends_with("\n file description beginning in column: 12 "
                       "\n file name width: 9 "
                       "\n continuation lines indented by: 4 "
                       "\n skipping lines like: * files. * bytes. "
                       "\n skipping lines like:  -----* "
                       "\n 0 areas defined "))
      << r.echo;
}

TEST(read_configuration, file_name_width_must_leave_room_before_the_description) {
  // The description column is 12: the name field may be 1 to 9 wide.
  for (auto [width, code] : {std::pair{0, 68}, {1, 0}, {9, 0}, {10, 68}, {-5, 68}}) {
    reading r = read_config(settings_lines + "FILENAMEWIDTH = " + std::to_string(width) + "\n");
    EXPECT_EQ(r.code, code) << "width " << width;
    if (code != 0) {
      EXPECT_EQ(r.message, "FileNameWidth must be from 1 to 9 (DescriptionColumn - 3)");
    }
  }
  for (auto [indent, code] : {std::pair{0, 69}, {1, 0}, {500, 0}, {-1, 69}}) {
    reading r =
        read_config(settings_lines + "CONTINUATIONINDENT = " + std::to_string(indent) + "\n");
    EXPECT_EQ(r.code, code) << "indent " << indent;
  }
}

// The code page is echoed last, only when given, and one that cannot be had
// stops the run after the echo of the settings before it.
TEST(read_configuration, code_page_must_be_known) {
  EXPECT_FALSE(read_config(settings_lines).settings.code_page.has_value());
  reading r =
      read_config(settings_lines + "CODEPAGE = 1252\nSKIP = x*\nCODEPAGE = 850 (Latin-1)\n");
  ASSERT_EQ(r.code, 0) << r.message;
  EXPECT_EQ(r.settings.code_page, 850);
  EXPECT_TRUE(r.echo.ends_with("\n skipping lines like: x* \n code page: 850 \n 0 areas defined "))
      << r.echo;
  // "4370" begins with a known number but is compared whole; "ISO-8859-1" has no leading digits,
  // so those further on do not count.
  for (std::string value : {"65001", "0", "ISO-8859-1", "-437", "4370"}) {
    reading bad = read_config(settings_lines + "SKIP = x*\nCODEPAGE = " + value + "\n");
    EXPECT_EQ(bad.code, 71) << value;
    EXPECT_TRUE(
        bad.message.ends_with(" unknown (known: 437, 819, 850, 852, 857, 858, 860, 861, "
                              "863, 865, 866, 1250, 1251, 1252, 28591)"))
        << bad.message;
    EXPECT_TRUE(bad.echo.ends_with("\n skipping lines like: x* ")) << bad.echo;
  }
}

TEST(read_configuration, at_most_64_skip_lines) {
  std::string skips;
  for (int i = 0; i < 64; ++i) skips += "SKIP = p" + std::to_string(i) + "\n";
  EXPECT_EQ(read_config(settings_lines + skips).settings.skip_patterns.size(), 64u);
  reading r = read_config(settings_lines + skips + "SKIP = one more\n");
  EXPECT_EQ(r.code, 70);
  EXPECT_TRUE(r.message.starts_with("too many SKIP lines in ")) << r.message;
  EXPECT_TRUE(r.message.ends_with("virlo.cfg (at most 64)")) << r.message;
  // The limit is hit while lines are still being read, before the echo of the settings begins.
  EXPECT_EQ(r.echo, "");
}

// A line of white space ends a block, and the next line with text names a new group. A comment
// does not end one: "Area  Two" still belongs to First. Lonely Group has no areas and so no link.
// "Area One" stands under two groups, so the map must keep both links and cannot be keyed by area
// name.
TEST(read_configuration, group_map_keeps_the_order_of_the_file) {
  reading r = read_config(settings_lines +
                          "GROUPS\n"
                          "\n"
                          "  \t\n"
                          "First\n"
                          "  Area One\n"
                          ";Comment\n"
                          "\tArea  Two \n"
                          "\n"
                          "Lonely Group\n"
                          "\n"
                          "\n"
                          "Second\n"
                          "Area One\n");
  ASSERT_EQ(r.code, 0) << r.message;
  group_map expected = {{"Area One", "First"}, {"Area  Two", "First"}, {"Area One", "Second"}};
  ASSERT_EQ(r.groups.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(r.groups[i].area_name, expected[i].area_name) << "link " << i;
    EXPECT_EQ(r.groups[i].group_name, expected[i].group_name) << "link " << i;
  }
  EXPECT_TRUE(r.echo.ends_with("\n 3 areas defined ")) << r.echo;
}

// A line is read in pieces of 255 bytes, its line feed included: 254
// characters are one line, 255 characters already two (the line feed alone
// is the second, an empty line).
TEST(read_configuration, long_lines_come_in_pieces) {
  // "HEADER = " takes 9 characters, so a tag of 245 makes a line of 254. With 246 only the line
  // feed is left over. With 247 one x is left over too; that rest has no key and sets nothing, so
  // the tag stays at 255 - 9 = 246.
  struct {
    std::size_t tag_length;
    std::size_t expected_length;
  } cases[] = {{245, 245}, {246, 246}, {247, 246}, {400, 246}};
  for (auto& c : cases) {
    reading r =
        read_config("HEADER = " + std::string(c.tag_length, 'x') + "\n" + settings_but_header);
    ASSERT_EQ(r.code, 0) << r.message;
    EXPECT_EQ(r.settings.header_tag, std::string(c.expected_length, 'x'))
        << "for a tag of " << c.tag_length;
  }
}

// Carriage returns are gone before the line is cut into pieces.
TEST(read_configuration, carriage_returns_do_not_count_in_a_piece) {
  // With the line feed this is 9 + 245 + 1 = 255 bytes, exactly one piece, because the two
  // carriage returns are not counted.
  reading r = read_config("HEADER = " + std::string(245, 'x') + "\r\r\n" + "NAMETAG = \r:\r\n" +
                          settings_but_header);
  ASSERT_EQ(r.code, 0) << r.message;
  EXPECT_EQ(r.settings.header_tag, std::string(245, 'x'));
  EXPECT_EQ(r.settings.name_tag, ":");
}

// Only the first piece of a long comment line begins with ";": the rest is
// read as a line of its own.
TEST(read_configuration, rest_of_a_long_comment_is_no_comment) {
  // The semicolon and 254 dashes are 255 bytes, so HEADER starts the second piece. Here the HEADER
  // of settings_lines comes later and replaces it; in the second read the comment comes last and
  // wins.
  reading r =
      read_config(";" + std::string(254, '-') + "HEADER = from the comment\n" + settings_lines);
  ASSERT_EQ(r.code, 0) << r.message;
  EXPECT_EQ(r.settings.header_tag, "====");
  r = read_config(settings_lines + ";" + std::string(254, '-') + "HEADER = from the comment\n");
  ASSERT_EQ(r.code, 0) << r.message;
  EXPECT_EQ(r.settings.header_tag, "from the comment");
}

TEST(read_configuration, long_name_line_gives_two_names) {
  // 100 + 155 = 255 bytes fill one piece, so "Rest Of It" becomes an area line. The first name is
  // cut to 80 characters, all of them a's; the NAMELEN of 40 does not apply here.
  std::string first_piece = std::string(100, 'a') + std::string(155, 'b');
  reading r = read_config(settings_lines + "GROUPS\nGroup\n" + first_piece + "Rest Of It\nLast\n");
  ASSERT_EQ(r.code, 0) << r.message;
  ASSERT_EQ(r.groups.size(), 3u);
  EXPECT_EQ(r.groups[0].area_name, std::string(80, 'a'));
  EXPECT_EQ(r.groups[1].area_name, "Rest Of It");
  EXPECT_EQ(r.groups[2].area_name, "Last");
}

TEST(read_configuration, nothing_is_echoed_before_the_first_missing_setting) {
  reading r = read_config(settings_but_header);
  EXPECT_EQ(r.code, 61);
  EXPECT_EQ(r.echo, "");
}

TEST(read_configuration, smallest_description_column_is_three) {
  // This line replaces the earlier 12. Column 3 leaves 3 - 3 = 0 characters for a file name width,
  // which passes because FILENAMEWIDTH is not given.
  reading r = read_config(settings_lines + "DESCRIPTIONCOLUMN = 3\n");
  ASSERT_EQ(r.code, 0) << r.message;
  EXPECT_TRUE(r.echo.ends_with("\n file description beginning in column: 3 \n 0 areas defined "))
      << r.echo;
}

// A group section of `area_lines` area lines, spread over two blocks, with
// comments and separators that do not count.
std::string group_section(int area_lines) {
  std::string text = "GROUPS\n; the first block\nFirst\n";
  for (int i = 0; i < area_lines; ++i) {
    // The empty line closes the first block. 1001 lines make blocks of 500 and 501, so the limit
    // of 1000 counts the whole section, not one block.
    if (i == area_lines / 2) text += "\n; the second block\nSecond\n";
    text += "Area " + std::to_string(i) + "\n";
  }
  return text;
}

TEST(read_configuration_run, thousand_area_lines_fit) {
  temp_dir dir;
  write_file(dir.file("virlo.cfg"), settings_lines + group_section(1000));
  testing::run_result result = testing::run_virlo({"files.txt"}, dir.path());
  // The test writes no files.txt, so the run cannot succeed; 102 after the full echo shows that
  // the configuration was accepted.
  EXPECT_EQ(result.status, 102) << result.err;
  EXPECT_TRUE(
      result.out.ends_with("\n file description beginning in column: 12 \n 1000 areas defined "))
      << result.out;
}

TEST(read_configuration_run, area_line_1001_is_error_60) {
  temp_dir dir;
  write_file(dir.file("virlo.cfg"), settings_lines + group_section(1001));
  testing::run_result result = testing::run_virlo({"files.txt"}, dir.path());
  EXPECT_EQ(result.status, 60);
  EXPECT_EQ(result.out, " reading virlo.cfg ");
  EXPECT_EQ(result.err,
            "\n error 60: too many areas in the GROUPS section of virlo.cfg (at most 1000)");
}

}  // namespace
}  // namespace virlo
