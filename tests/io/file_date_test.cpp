/*
 * Checks how dates become text: a date is formatted by a field order and separator, that format is
 * derived from a locale's date pattern, and the date itself is read from a file whose times the
 * test sets first.
 */
#include "io/file_date.h"

#include <gtest/gtest.h>
#include <utime.h>

#include <ctime>
#include <filesystem>

#include "support/test_support.h"

namespace virlo {
namespace {

TEST(format_date, writes_the_three_orders) {
  calendar_date new_year_eve{31, 12, 1999};
  EXPECT_EQ(format_date(new_year_eve, {month_day_year, "/"}), "12/31/99");
  EXPECT_EQ(format_date(new_year_eve, {day_month_year, "."}), "31.12.99");
  EXPECT_EQ(format_date(new_year_eve, {year_month_day, "-"}), "99-12-31");
  EXPECT_EQ(format_date({7, 3, 2005}, {day_month_year, "."}), "07.03.05");
  // An order outside the three known ones gives this fixed text instead of a date.
  EXPECT_EQ(format_date({7, 3, 2005}, {3, "."}), "invalid country info");
}

TEST(date_format_from_pattern, maps_locale_patterns) {
  struct {
    const char* pattern;
    int order;
    const char* separator;
  } cases[] = {
      {"%m/%d/%y", month_day_year, "/"},     // C and POSIX
      {"%m/%d/%Y", month_day_year, "/"},     // en_US
      {"%d.%m.%Y", day_month_year, "."},     // de_DE
      {"%d/%m/%y", day_month_year, "/"},     // en_GB
      {"%-d.%-m.%Y", day_month_year, "."},   // cs_CZ
      {"%Y-%m-%d", year_month_day, "-"},     // sv_SE
      {"%Y. %m. %d.", year_month_day, "."},  // hu_HU
      {"%D", month_day_year, "/"},
      {"%F", year_month_day, "-"},
      {"%e %b %Y", day_month_year, " "},
      {"%Y\xE5\xB9\xB4%m\xE6\x9C\x88%d\xE6\x97\xA5", year_month_day, "\xE5\xB9\xB4"},  // ja_JP
  };
  // The separator is the single character after the first field, so "%Y. %m. %d." gives "."
  // without the space, and the Japanese pattern gives all three bytes of its UTF-8 character.
  for (auto& c : cases) {
    country_date_format format = date_format_from_pattern(c.pattern);
    EXPECT_EQ(format.order, c.order) << c.pattern;
    EXPECT_EQ(format.separator, c.separator) << c.pattern;
  }
  // No date order follows from these: an unexpanded %x, a missing year, year-day-month, and no
  // fields at all.
  for (const char* unusable : {"%x", "%d.%m.", "%y/%d/%m", ""}) {
    int order = date_format_from_pattern(unusable).order;
    EXPECT_TRUE(order < 0 || order > 2) << unusable;
  }
}

TEST(file_date_text, gives_the_date_of_an_existing_file) {
  testing::temp_dir dir;
  std::string path = dir.file("files.lst");
  testing::write_file(path, "x");
  // tm counts years from 1900 and months from 0, so 99 and 11 mean December 1999. Noon keeps a
  // one-hour clock shift from changing the day.
  std::tm noon{};
  noon.tm_year = 99;
  noon.tm_mon = 11;
  noon.tm_mday = 31;
  noon.tm_hour = 12;
  utimbuf times{std::mktime(&noon), std::mktime(&noon)};
  ASSERT_EQ(::utime(path.c_str(), &times), 0);

  calendar_date date;
  ASSERT_EQ(query_file_date(path, date), 0);
  EXPECT_EQ(date.day, 31);
  EXPECT_EQ(date.month, 12);
  EXPECT_EQ(date.year, 1999);
}

// Failure shows only in the nonzero result; text the caller set beforehand survives.
TEST(file_date_text, leaves_the_text_alone_for_a_missing_file) {
  testing::temp_dir dir;
  std::string text = "untouched";
  EXPECT_NE(file_date_text(dir.file("missing.lst"), text), 0);
  EXPECT_EQ(text, "untouched");
}

}  // namespace
}  // namespace virlo
