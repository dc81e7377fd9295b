/*
 * Checks which bytes count as blank at either end of a text: those up to the space, 0x20, are
 * dropped, and 0x7F and above are kept.
 */
#include "text/trim.h"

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
    // Both a std::string and a string_view are passed, and must give the same result.
    std::string text = c.text;
    EXPECT_EQ(trim_right(text), c.trimmed) << "for '" << c.text << "'";
    EXPECT_EQ(trim_right(std::string_view(c.text)), c.trimmed);
  }
}

TEST(skip_leading_blanks, drops_bytes_up_to_blank) {
  EXPECT_EQ(skip_leading_blanks(" \t\x01name x"), "name x");
  EXPECT_EQ(skip_leading_blanks("   "), "");
  // 0xA0 is negative where char is signed, so a plain signed comparison with the space would drop
  // it.
  EXPECT_EQ(skip_leading_blanks("\xA0x"), "\xA0x");
}

}  // namespace
}  // namespace virlo
