/*
 * Pins down the small text rules that the analysis of a list is built on. One group decides
 * whether a line is a file entry: by its name alone, by a known text column, by a frame or by an
 * exact indent. The others reduce a line to a header key or a SKIP pattern, or prepare numbers and
 * lines for showing. Columns count from 1, and 0 or an empty string stands for "nothing found".
 */
#include "suggest/line_shape.h"

#include <gtest/gtest.h>

#include <string>

namespace virlo {
namespace {

TEST(looks_like_file_entry, tells_file_lines_from_other_lines) {
  struct shape_case {
    std::string line;
    bool file;
  };
  // Most lines that must fail differ in one detail from lines that pass. The last literal is split
  // after \xb3 because the F of FRAME is a hex digit and would otherwise be read as part of the
  // escape.
  const shape_case cases[] = {
      {"BEEHIVE.LST   123195 01-26-94* Listing of all Files\r\n", true},
      {"18E-SRC.LBR\tSource for 18e debug monitor\r\n", true},  // a TAB after the name
      {"readme.txt  1234  lower case names too\n", true},
      {"STA073.ARC    STORED OFF-LINE  CP/M-86 utilities\r\n", true},
      {"INSULTS         8448 05-23-92  A collection of insults\r\n", true},  // capitals, a size
      {"STARTUP20.LHA    12345 01-02-93 Startup sequence\n", true},          // 13 characters
      {".INIMAINT      10240 12-01-94  INI file maintenance\r\n", true},     // a dot file
      {".\r\n", false},
      {"BBS Software: Remote Access 1.11+ (IEMSI allowed).\r\n", false},  // no plain number
      {"ZCPR3 utilities\r\n", false},  // capitals without a size or date
      {"Name             Size    Date    Description\r\n", false},
      {"Dwnlds: 6     DL Time   00:00:04 | \r\n", false},  // ":" is no file name character
      {" INDENTED.ZIP  123 text\r\n", false},
      {"LONELY.ZIP\r\n", false},  // nothing after the name
      {"LONELY.ZIP     \r\n", false},
      {"-----------     ----    ----\r\n", false},  // marks only
      {"OS/2 Programs\r\n", false},
      {"FILE.TOOLONGEXT  123 text\r\n", false},  // an extension of more than 4
      {"\xb3"
       "FRAME.ZIP 123 text\r\n",
       false},
  };
  for (const shape_case& c : cases) EXPECT_EQ(looks_like_file_entry(c.line), c.file) << c.line;
}

TEST(text_column_after_name, is_where_the_text_after_a_padded_name_begins) {
  // The name has 7 bytes and 9 blanks follow, so the text begins in column 17. A single blank is
  // not enough padding, since words of a sentence are parted that way too.
  EXPECT_EQ(text_column_after_name("Berserk         This animation\n"), 17u);
  EXPECT_EQ(text_column_after_name("Toga-1001a         Witness - game\n"), 20u);
  EXPECT_EQ(text_column_after_name("34   \"POCKET BBS\"       PRG\n"), 6u);
  EXPECT_EQ(text_column_after_name("This is a sentence\n"), 0u);  // one blank
  EXPECT_EQ(text_column_after_name("x   one letter\n"), 0u);      // too short
  EXPECT_EQ(text_column_after_name("Name:   Value\n"), 0u);       // ":" is no name byte
  EXPECT_EQ(text_column_after_name("PAGE 80   \n"), 0u);
  EXPECT_EQ(text_column_after_name("-----   ----\n"), 0u);  // marks first
}

TEST(looks_like_entry, takes_plain_names_only_at_the_text_column) {
  // No indent, and text in column 17. Berserk has no extension, so only that column marks it as a
  // name: with two blanks after it the text begins in column 10 and the line is refused.
  const entry_shape plain{0, 17};
  EXPECT_TRUE(looks_like_entry("Berserk         This animation\n", plain));
  EXPECT_FALSE(looks_like_entry("Berserk  This animation\n", plain));
  EXPECT_TRUE(looks_like_entry("BERSERK.ZIP  1234 Animation\n", plain));  // a file name anyway
  EXPECT_FALSE(looks_like_entry("                Author:  Leo\n", plain));
}

TEST(framed_name_end, is_the_frame_after_a_file_name_in_a_table) {
  // The opening frame, a name field of 12 bytes and the closing frame make 14. The blanks inside
  // "SAMPLE  .ZIP" are padding between name and extension and do not end the name.
  EXPECT_EQ(framed_name_end("\xba"
                            "SAMPLE  .ZIP\xba  12k\xba   4\xbaSample program\r\n"),
            14u);
  EXPECT_EQ(framed_name_end("|README.TXT  | 1234|About it\n"), 14u);
  EXPECT_EQ(framed_name_end("\xba"
                            "File name   \xba Size\xba"
                            "Description\r\n"),
            0u);                                                         // a head
  EXPECT_EQ(framed_name_end("\xba Games                \xba\r\n"), 0u);  // a box
  EXPECT_EQ(framed_name_end("|A.ZIP\n"), 0u);                            // no frame after
  EXPECT_EQ(framed_name_end("=====.ZIP====\n"), 0u);                     // a ruler
  EXPECT_EQ(framed_name_end("SAMPLE.ZIP  12k\n"), 0u);                   // no frame first
}

TEST(looks_like_indented_entry, takes_exactly_the_blanks_given) {
  // The indent must match exactly: one blank too many fails just as one too few does. A line of
  // nothing but blanks is no entry even when it has enough of them.
  EXPECT_TRUE(looks_like_indented_entry(" INDENTED.ZIP  123 text\r\n", 1));
  EXPECT_FALSE(looks_like_indented_entry("  INDENTED.ZIP  123 text\r\n", 1));
  EXPECT_FALSE(looks_like_indented_entry("INDENTED.ZIP  123 text\r\n", 1));
  EXPECT_TRUE(looks_like_indented_entry("INDENTED.ZIP  123 text\r\n", 0));
  EXPECT_FALSE(looks_like_indented_entry("   \r\n", 3));
}

TEST(line_key, is_the_text_header_lines_are_told_by) {
  // A key keeps leading blanks, stops at the first byte of another kind and holds at most 4 marks,
  // so rows of different lengths share the key "====". An empty key means that the line cannot
  // serve as a header, as with "12. Utilities".
  const std::pair<std::string, std::string> cases[] = {
      {"path: \\beehive\\basic\r\n", "path"},
      {"    Library  1. ASM Utilities\r\n", "    Library"},
      {"====================\r\n", "===="},
      {"---\r\n", "---"},
      {"\xd6\xc4\xc4\xc4\xc4\xc4\xc4\xb7\r\n", "\xd6\xc4\xc4\xc4"},  // corner and edge
      {"\xba   Mail Programs   \xba\r\n", "\xba"},
      {"> Total of 36 files\r\n", ">"},
      {"[1] Utilities\r\n", "["},
      {"12. Utilities\r\n", ""},  // numbers differ from area to area
      {"\r\n", ""},
      {"     \r\n", ""},
      {"\x01junk\r\n", ""},
  };
  for (const auto& [line, key] : cases) EXPECT_EQ(line_key(line), key) << line;
}

TEST(numbers_as_wildcards, matches_the_line_with_other_numbers) {
  // A whole run of digits becomes one "*", and trailing blanks go with the line end. Marks that a
  // pattern would treat as special are put in brackets, and a backslash is doubled, so that the
  // pattern still matches its own line.
  EXPECT_EQ(numbers_as_wildcards("2 files. 21157 bytes.   \r\n"), "* files. * bytes.");
  EXPECT_EQ(numbers_as_wildcards("> Total of 36 files (1699901 bytes) in this area"),
            "> Total of * files (* bytes) in this area");
  // Wildcard characters of the text stand for themselves.
  EXPECT_EQ(numbers_as_wildcards("*** [new] 3 files? a\\b"), "[*][*][*] [[]new] * files[?] a\\\\b");
}

TEST(with_commas, groups_digits_by_three) {
  EXPECT_EQ(with_commas(0), "0");
  EXPECT_EQ(with_commas(999), "999");
  EXPECT_EQ(with_commas(1745), "1,745");
  EXPECT_EQ(with_commas(105036081), "105,036,081");
  EXPECT_EQ(with_commas(-1234), "-1,234");
}

TEST(show_line, expands_tabs_to_stops_every_8_columns) {
  shown_line shown;
  // The name and its blank fill 8 columns, so the tab reaches from column 9 to 16 and Macros
  // begins in column 17.
  show_line("H80.LZB \tMacros\r\n", shown);
  EXPECT_EQ(std::string(shown.text.data(), shown.length), "H80.LZB         Macros");
  EXPECT_TRUE(shown.had_tab);
  // 255 tabs expand to 2,040 columns, which must fit the buffer before the trailing blanks are
  // cut.
  show_line(std::string(255, '\t'), shown);  // the widest a piece can show
  EXPECT_EQ(shown.length, 0u);               // trailing blanks are cut
}

}  // namespace
}  // namespace virlo
