#include "lists/compare_nocase.h"

#include <gtest/gtest.h>

namespace virlo {
namespace {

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
  EXPECT_EQ(compare_nocase("a\xE4", "a"), static_cast<signed char>('\xE4'));
}

}  // namespace
}  // namespace virlo
