/*
 * Pins down the text helpers at the edges of their byte ranges: blanks, control characters, bytes
 * from 128 up and empty texts. Most tests run literal inputs straight through a helper, while the
 * comparison test goes through a table in both directions.
 */
#include "base/text.h"

#include <gtest/gtest.h>

namespace virlo {
namespace {

TEST(trim_right, cuts_trailing_blanks_and_control_characters_only) {
  struct {
    std::string text, trimmed;
  } cases[] = {
      {"", ""},
      {"   ", ""},
      {"\r\n", ""},
      {"ab \t ", "ab"},
      {"name.zip   \r\n", "name.zip"},
      {"  a b \t \n", "  a b"},
      {"caf\xE9", "caf\xE9"},  // bytes from 128 on are characters
      {"x\x7F", "x\x7F"},
      {"plain", "plain"},
  };
  for (auto& c : cases) {
    std::string text = c.text;
    // Works on a copy, since c.text is needed untouched for the message and for trim_right below.
    trim_right_in_place(text);
    EXPECT_EQ(text, c.trimmed) << "for '" << c.text << "'";
    EXPECT_EQ(trim_right(std::string_view(c.text)), c.trimmed);
  }
}

TEST(skip_leading_blanks, drops_bytes_up_to_blank) {
  EXPECT_EQ(skip_leading_blanks(" \t\x01name x"), "name x");
  EXPECT_EQ(skip_leading_blanks("   "), "");
  // As a signed char 0xA0 is negative and would count as below blank; it has to be kept.
  EXPECT_EQ(skip_leading_blanks("\xA0x"), "\xA0x");
}

// Reduces a result to -1, 0 or 1, because compare_nocase returns a byte difference and the table
// holds only the order.
int sign(int value) { return (value > 0) - (value < 0); }

TEST(compare_nocase, orders_names_case_blind_with_high_bytes_first) {
  struct {
    const char* a;
    const char* b;
    int order;
  } cases[] = {
      {"abc", "ABC", 0},
      {"Games", "games", 0},
      {"a", "b", -1},
      {"B", "a", 1},
      {"abc", "abcd", -1},
      {"_group undefined", "Zmodem", 1},  // "_" after the letters of both cases
      {"_group undefined", "9 lives", 1},
      {"_x", "`x", -1},  // and before the grave accent and what follows it
      {"_x", "{x", -1},
      {"_x", "~x", -1},
      {"a\xE4", "a", -1},  // a byte from 0x80 up orders before the end
      {"a\xE4", "aa", -1},
      {"\xFF", "\x01", -1},
  };
  for (auto& c : cases) {
    EXPECT_EQ(sign(compare_nocase(c.a, c.b)), c.order) << c.a << " vs " << c.b;
    EXPECT_EQ(sign(compare_nocase(c.b, c.a)), -c.order) << c.b << " vs " << c.a;
  }
  EXPECT_EQ(compare_nocase("a", "b"), 'A' - 'B');
  // The end of the shorter text counts as 0 and 0xE4 as a signed byte is -28, so the result is
  // -28.
  EXPECT_EQ(compare_nocase("a\xE4", "a"), static_cast<signed char>('\xE4'));
}

TEST(begins_with, byte_for_byte_at_the_start) {
  EXPECT_TRUE(begins_with("==== Area", "===="));
  EXPECT_TRUE(begins_with("x", ""));
  EXPECT_FALSE(begins_with(" ====", "===="));
  EXPECT_FALSE(begins_with("==", "===="));
  EXPECT_FALSE(begins_with("Area", "area"));
}

TEST(concat, joins_texts_and_numbers) {
  EXPECT_EQ(concat("line ", 12, ": ", -3, " ", 0), "line 12: -3 0");
  EXPECT_EQ(concat(), "");
}

}  // namespace
}  // namespace virlo
