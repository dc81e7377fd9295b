#include "reading/list_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace virlo {
namespace {

// `text` after `count` blanks.
std::string indented(std::size_t count, std::string_view text) {
  std::string line(count, ' ');
  line += text;
  return line;
}

// Descriptions in column 20: a blank in columns 13 and 19.
list_layout rules_layout_at_20() {
  list_layout layout;
  layout.header_tag = "==";
  layout.trailer_tag = "--";
  layout.name_tag = "Area:";
  layout.name_len = 30;
  layout.description_column = 20;
  return layout;
}

TEST(list_rules, tells_the_lines_of_an_area_apart) {
  const list_layout layout = rules_layout_at_20();
  struct {
    std::string line;
    bool header, trailer, file_entry, continuation;
  } cases[] = {
      {"== Area: One\r\n", true, false, false, false},
      {"-- end\r\n", false, true, false, false},
      {"FILE.ZIP         1 Text\r\n", false, false, true, false},
      {"FILE.ZIP         1 \r\n", false, false, true, false},       // no description
      {"FILENAME.ZIP1    1 Text\r\n", false, false, false, false},  // column 13 not blank
      {"FILE.ZIP        12Text\r\n", false, false, false, false},   // column 19 not blank
      {"FILE.ZIP         1\r", false, false, false, false},         // too short for column 19
      {" FILE.ZIP        1 Text\r\n", false, false, false, false},  // blank in column 1
      {indented(17, "| more\r\n"), false, false, false, true},
      {indented(16, "| more\r\n"), false, false, false, false},
      {std::string(17, ' '), false, false, false, true},
      {"\r\n", false, false, false, false},
  };
  for (auto& c : cases) {
    EXPECT_EQ(is_header(c.line, layout), c.header) << c.line;
    EXPECT_EQ(is_trailer(c.line, layout), c.trailer) << c.line;
    EXPECT_EQ(is_file_entry(c.line, layout), c.file_entry) << c.line;
    EXPECT_EQ(is_continuation(c.line, layout), c.continuation) << c.line;
  }
  list_layout no_trailer = layout;
  no_trailer.trailer_tag.clear();
  EXPECT_FALSE(is_trailer("-- end\r\n", no_trailer));
  EXPECT_FALSE(is_trailer("", no_trailer));
}

TEST(list_rules, term_description_and_continuation_text) {
  const list_layout layout = rules_layout_at_20();
  const std::string_view entry = "FILE.ZIP         1  Text and more";
  EXPECT_EQ(term_of(entry, layout), "FILE.ZIP         1");
  EXPECT_EQ(description_of(entry, layout), " Text and more");
  EXPECT_EQ(description_of("FILE.ZIP         1", layout), "");
  EXPECT_EQ(continuation_text(indented(17, "| \tmore\r\n"), layout), "more\r\n");
  EXPECT_EQ(continuation_text(std::string(18, ' '), layout), "");
}

TEST(list_rules, area_name_follows_the_first_name_tag) {
  list_layout layout = rules_layout_at_20();
  EXPECT_EQ(area_name_in("== Area:  Mail  Boxes \r\n", layout), "Mail  Boxes");
  EXPECT_EQ(area_name_in("Area: Area: Twice\n", layout), "Area: Twice");
  EXPECT_EQ(area_name_in("Area: \r\n", layout), "");
  EXPECT_EQ(area_name_in("no tag here\n", layout), std::nullopt);
  layout.name_len = 6;
  EXPECT_EQ(area_name_in("Area:  Mail Boxes\n", layout), "Mail");
  layout.name_tag.clear();
  layout.name_len = -1;  // taken as unsigned: the whole rest of the line
  EXPECT_EQ(area_name_in(indented(3, std::string(100, 'n') + "\n"), layout), std::string(80, 'n'));
}

TEST(list_rules, file_name_width_moves_the_blank_after_the_name) {
  list_layout layout = rules_layout_at_20();
  layout.description_column = 22;
  const std::string wide = "STARTUP20.LHA  12345 Text\r\n";  // a blank in column 15
  EXPECT_FALSE(is_file_entry(wide, layout));
  layout.file_name_width = 14;
  EXPECT_TRUE(is_file_entry(wide, layout));
  EXPECT_FALSE(is_file_entry("STARTUP20.LHA 012345 Text\r\n", layout));
  // A name field of 12 is the classic rule itself.
  layout.file_name_width = 12;
  EXPECT_TRUE(is_file_entry("FILE.ZIP       12345 Text\r\n", layout));
  EXPECT_FALSE(is_file_entry(wide, layout));
}

TEST(list_rules, continuation_indent_sets_the_blanks_and_the_text_column) {
  list_layout layout = rules_layout_at_20();
  const std::string below = "    Lookup of numbers.\r\n";
  EXPECT_FALSE(is_continuation(below, layout));
  layout.continuation_indent = 4;
  EXPECT_TRUE(is_continuation(below, layout));
  EXPECT_FALSE(is_continuation("   x\r\n", layout));
  EXPECT_EQ(continuation_text(below, layout), "Lookup of numbers.\r\n");
  // The text column is the one after the indent, whatever the description
  // column: a mark in the columns the classic rule passes over stays.
  layout.continuation_indent = 17;
  EXPECT_EQ(continuation_text(indented(17, "| more\r\n"), layout), "| more\r\n");
  EXPECT_EQ(continuation_text(indented(17, ""), layout), "");
}

TEST(list_rules, skip_pattern_matches_the_whole_trimmed_line) {
  list_layout layout = rules_layout_at_20();
  EXPECT_EQ(skip_pattern_of("84 files. 2475196 bytes.", layout), std::nullopt);
  layout.skip_patterns = {"* files. * bytes.", "-----*", "[Tt]otal?"};
  EXPECT_EQ(skip_pattern_of("84 files. 2475196 bytes.", layout), 0u);
  EXPECT_EQ(skip_pattern_of("------------------", layout), 1u);
  EXPECT_EQ(skip_pattern_of("totals", layout), 2u);
  EXPECT_EQ(skip_pattern_of("84 files. 2475196 bytes. more", layout), std::nullopt);
  EXPECT_EQ(skip_pattern_of(" -----", layout), std::nullopt);
  EXPECT_EQ(skip_pattern_of(std::string(255, '-'), layout), 1u);
}

// A page break is a line of form feeds, wherever the list puts blanks and
// its line end around them; a list is read in pages only where its keys say.
TEST(list_rules, page_breaks_and_the_keys_that_read_pages) {
  struct {
    std::string line;
    bool page_break;
  } cases[] = {
      {"\f\r\n", true}, {"\f", true},       {"\f\f\f\r\n", true},    {"  \f  \r\n", true},
      {"\r\n", false},  {"   \r\n", false}, {"\fPage 2\r\n", false}, {"Page 2 \f\r\n", false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_page_break(c.line), c.page_break) << c.line;

  list_layout layout = rules_layout_at_20();
  EXPECT_FALSE(reads_pages(layout));
  layout.merge_areas = "no";
  EXPECT_FALSE(reads_pages(layout));
  layout.merge_areas = "YES";
  EXPECT_TRUE(reads_pages(layout));
  layout.merge_areas.reset();
  layout.skip_patterns = {"Page *"};
  EXPECT_TRUE(reads_pages(layout));
}

TEST(list_rules, file_name_column_wants_blanks_before_it) {
  list_layout layout = rules_layout_at_20();
  layout.file_name_column = 3;
  struct {
    std::string line;
    bool file_entry;
  } cases[] = {
      {"  FILE.ZIP       1 Text\r\n", true},
      {" FILE.ZIP        1 Text\r\n", false},   // a blank too few
      {"   FILE.ZIP      1 Text\r\n", false},   // column 3 is a blank
      {"\t FILE.ZIP       1 Text\r\n", false},  // a TAB is no blank
      {"  FILENAME.ZIP1  1 Text\r\n", false},   // column 13 stays where it is
      {"  \r\n", false},
  };
  for (auto& c : cases) EXPECT_EQ(is_file_entry(c.line, layout), c.file_entry) << c.line;
  // The term begins with the file name.
  EXPECT_EQ(term_of("  FILE.ZIP       1  Text", layout), "FILE.ZIP       1");
  EXPECT_EQ(file_name_of_term("FILE.ZIP       1", layout), "FILE.ZIP");
  EXPECT_EQ(name_end_column("  FILE.ZIP  x", layout), 10u);
  EXPECT_EQ(name_end_column(" XFILE.ZIP  x", layout), 0u);
}

TEST(list_rules, header_pattern_matches_the_trimmed_line_as_a_whole) {
  list_layout layout = rules_layout_at_20();
  layout.header_tag.clear();
  layout.header_pattern = "=*\\[*";
  EXPECT_TRUE(is_header("==========[ DIR-4 ]====  \r\n", layout));
  EXPECT_TRUE(is_header("=====[ DIR-5 ]\r\n", layout));
  EXPECT_FALSE(is_header("==============================\r\n", layout));
  EXPECT_FALSE(is_header(" ==[ indented\r\n", layout));
  EXPECT_EQ(header_first_byte(layout), '=');
  // With a header tag too, a header begins with it and matches.
  layout.header_tag = "=====";
  EXPECT_TRUE(is_header("=====[ x ]\r\n", layout));
  EXPECT_FALSE(is_header("====[ x ]\r\n", layout));
  EXPECT_FALSE(is_header("==========\r\n", layout));
  // The first byte is known only where the pattern begins with a plain one.
  layout.header_tag.clear();
  for (auto [pattern, first] : {std::pair<std::string, std::optional<char>>{"*Area*", std::nullopt},
                                {"?x", std::nullopt},
                                {"[=-]*", std::nullopt},
                                {"\\[*", '['},
                                {"Dir *", 'D'}}) {
    layout.header_pattern = pattern;
    EXPECT_EQ(header_first_byte(layout), first) << pattern;
  }
}

TEST(list_rules, name_end_cuts_the_name_before_it) {
  list_layout layout = rules_layout_at_20();
  layout.name_tag = "[";
  layout.name_len = 13;
  layout.name_end = "]";
  struct {
    std::string line;
    std::string name;
  } cases[] = {
      {"===[ DIR-4  GAMES ]=====\r\n", "DIR-4  GAMES"},
      {"===[ A ] B ]\r\n", "A"},                       // the first end after the tag
      {"=]=[ FIRST ]\r\n", "FIRST"},                   // an end before the tag does not count
      {"===[ NO END HERE AT ALL\r\n", "NO END HERE"},  // NAMELEN cuts first
      {"===[ LONGER THAN TWELVE ]\r\n", "LONGER THAN"},
      {"===[]\r\n", ""},
  };
  for (auto& c : cases) EXPECT_EQ(area_name_in(c.line, layout), c.name) << c.line;
}

}  // namespace
}  // namespace virlo
