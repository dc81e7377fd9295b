/*
 * Checks two helpers of the configuration check, the capped edit distance between two words and
 * the quoting that makes control characters visible.
 */
#include "check/config_check.h"

#include <gtest/gtest.h>

#include "base/text.h"

namespace virlo {
namespace {

TEST(edit_distance, counts_single_byte_edits_up_to_a_limit) {
  struct {
    const char* a;
    const char* b;
    std::size_t distance;
  } cases[] = {
      {"", "", 0},
      {"HEADER", "HEADER", 0},
      {"DESCRIPTONCOLUMN", "DESCRIPTIONCOLUMN", 1},
      {"NAMELNE", "NAMELINE", 1},
      {"FILESLIEN", "FILESLINE", 2},
      {"Mail Area", "Mail Areas", 1},
      {"abc", "", 3},
      {"NAMETAG", "TRAILER", 4},  // more than the limit: limit + 1
      {"kitten", "sitting", 3},
  };
  for (auto& c : cases) {
    EXPECT_EQ(edit_distance(c.a, c.b, 3), c.distance) << c.a << " / " << c.b;
    // Swapping the texts must not change the distance, as an insertion one way is a deletion the
    // other.
    EXPECT_EQ(edit_distance(c.b, c.a, 3), c.distance) << c.b << " / " << c.a;
  }
  EXPECT_EQ(edit_distance("abcdefgh", "hgfedcba", 2), 3u);
  // The lengths alone differ by 199, far over the limit of 5, so the answer is 5 + 1 = 6.
  EXPECT_EQ(edit_distance(std::string(200, 'a'), "a", 5), 6u);
}

TEST(in_quotes, shows_control_characters) {
  EXPECT_EQ(in_quotes("a\tb\r\n"), "\"a\\tb\\r\\n\"");
  EXPECT_EQ(in_quotes(std::string("\x01\x7F", 2)), "\"\\x01\\x7F\"");
  EXPECT_EQ(in_quotes("\xC9\xCD"), "\"\xC9\xCD\"");  // bytes of the list's own code page stay
}

}  // namespace
}  // namespace virlo
