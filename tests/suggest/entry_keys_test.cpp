/*
 * Checks how sizes and dates are recognised between a file's name and its description, and when
 * they are common enough to be proposed as settings.
 */
#include "suggest/entry_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace virlo {
namespace {

list_layout layout_of_terms() {
  list_layout layout;
  layout.description_column = 32;
  return layout;
}

TEST(choose_entry_keys, tells_day_from_month_by_days_above_12) {
  // 26 and 13 can only be days, so the day comes first; 03.02.94 fits both readings and decides
  // nothing. 1,024 counts as a size despite its comma.
  const std::vector<std::string> day_first = {
      "A.ZIP         1234 26.01.94", "B.ZIP          999 03.02.94", "C.ZIP        1,024 13.12.95"};
  entry_keys_choice choice = choose_entry_keys(day_first, layout_of_terms());
  EXPECT_TRUE(choice.sizes);
  EXPECT_TRUE(choice.date);
  EXPECT_EQ(choice.date_format, "%d.%m.%y");
  EXPECT_FALSE(choice.day_month_unsure);

  // No day above 12: the month first, and said so.
  const std::vector<std::string> unsure = {"A.ZIP  1234 01-02-94", "B.ZIP  999 03-04-94"};
  choice = choose_entry_keys(unsure, layout_of_terms());
  EXPECT_EQ(choice.date_format, "%m-%d-%y");
  EXPECT_TRUE(choice.day_month_unsure);
}

TEST(choose_entry_keys, proposes_only_what_nine_in_ten_carry) {
  std::vector<std::string> terms;
  for (int i = 0; i < 8; ++i) terms.push_back("A.ZIP         1234 01-26-94");
  terms.push_back("B.ZIP         big  26-01-94");    // no size, another form
  terms.push_back("C.ZIP         STORED OFF-LINE");  // nothing there: not counted
  const entry_keys_choice choice = choose_entry_keys(terms, layout_of_terms());
  // STORED OFF-LINE has no number, which leaves nine lines. Nine tenths of 9 is 8.1, so 8 sizes
  // fall just short, as do the 8 dates that share one form.
  EXPECT_EQ(choice.with_numbers, 9);
  EXPECT_EQ(choice.with_size, 8);
  EXPECT_FALSE(choice.sizes);  // 8 of 9
  EXPECT_EQ(choice.with_date, 8);
  EXPECT_FALSE(choice.date);
  EXPECT_TRUE(choose_entry_keys({}, layout_of_terms()).date_format == std::nullopt);
}

}  // namespace
}  // namespace virlo
