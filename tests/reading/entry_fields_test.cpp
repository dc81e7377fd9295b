#include "reading/entry_fields.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace virlo {
namespace {

TEST(size_of_word, reads_the_forms_lists_write) {
  struct size_case {
    const char* word;
    std::optional<std::int64_t> size;
  };
  const size_case cases[] = {
      {"123195", 123195},
      {"0", 0},
      {"1,234,567", 1234567},
      {"1.234.567", 1234567},
      {"12,345", 12345},
      {"12k", 12288},
      {"12K", 12288},
      {"3M", 3145728},
      {"1,024K", 1048576},
      {"1,23", std::nullopt},       // not groups of three
      {"1234,567", std::nullopt},   // four before the first mark
      {"1,234.567", std::nullopt},  // two marks
      {"1.5M", std::nullopt},
      {"12m", std::nullopt},  // "m" is no unit
      {"K", std::nullopt},
      {"01-26-94", std::nullopt},
      {"[00]", std::nullopt},
      {"9223372036854775807", 9223372036854775807LL},
      {"9223372036854775808", std::nullopt},
      {"9007199254740992M", std::nullopt},  // beyond 2^63 bytes
  };
  for (const size_case& c : cases) EXPECT_EQ(size_of_word(c.word), c.size) << c.word;
}

TEST(date_of_word, reads_the_format_and_only_days_of_the_calendar) {
  struct date_case {
    const char* word;
    const char* format;
    std::optional<entry_date> date;
  };
  const date_case cases[] = {
      {"01-26-94", "%m-%d-%y", entry_date{1994, 1, 26}},
      {"26.01.1994", "%d.%m.%Y", entry_date{1994, 1, 26}},
      {"26-Jan-94", "%d-%b-%y", entry_date{1994, 1, 26}},
      {"94-01-26", "%y-%m-%d", entry_date{1994, 1, 26}},
      // Two-digit years: 69 to 99 in the 1900s, 00 to 68 in the 2000s.
      {"12-31-68", "%m-%d-%y", entry_date{2068, 12, 31}},
      {"01-01-69", "%m-%d-%y", entry_date{1969, 1, 1}},
      {"01-01-00", "%m-%d-%y", entry_date{2000, 1, 1}},
      {"02-29-96", "%m-%d-%y", entry_date{1996, 2, 29}},
      {"02-29-00", "%m-%d-%y", entry_date{2000, 2, 29}},
      {"02-29-95", "%m-%d-%y", std::nullopt},  // no leap year
      {"02-30-94", "%m-%d-%y", std::nullopt},
      {"13-01-94", "%m-%d-%y", std::nullopt},
      {"01-26-94*", "%m-%d-%y", std::nullopt},  // the whole word, mark and all
      {"01-26", "%m-%d", std::nullopt},         // no year: incomplete
      {"01-26-94", "%m-%d-%Y", std::nullopt},   // year 94 of our era
      {"07-23-102", "%m-%d-%Y", std::nullopt},  // a year 2000 written as 100 and more
      {"123195", "%m-%d-%y", std::nullopt},
      {"", "%m-%d-%y", std::nullopt},
  };
  for (const date_case& c : cases) {
    EXPECT_EQ(date_of_word(c.word, c.format), c.date) << c.word << " " << c.format;
  }
}

TEST(read_entry_fields, takes_size_and_date_from_the_term_and_keeps_the_rest) {
  list_layout layout;
  layout.description_column = 32;
  layout.date_format = "%m-%d-%y";
  layout.sizes = "yes";
  entry_fields fields;
  read_entry_fields("BEEHIVE.LST   123195 01-26-94*", layout, fields);
  EXPECT_EQ(fields.name, "BEEHIVE.LST");
  EXPECT_EQ(fields.size, 123195);
  EXPECT_EQ(fields.date, (entry_date{1994, 1, 26}));
  EXPECT_EQ(fields.further, "*");

  // Missing fields are missing; other words stay in their order.
  read_entry_fields("GAME.ZIP      [12] 5 dl  ", layout, fields);
  EXPECT_EQ(fields.name, "GAME.ZIP");
  EXPECT_EQ(fields.size, 5);
  EXPECT_FALSE(fields.date);
  EXPECT_EQ(fields.further, "[12] dl");

  // Without the keys, every word is further text.
  list_layout plain;
  plain.description_column = 32;
  read_entry_fields("BEEHIVE.LST   123195 01-26-94*", plain, fields);
  EXPECT_FALSE(fields.size);
  EXPECT_FALSE(fields.date);
  EXPECT_EQ(fields.further, "123195 01-26-94*");

  // "SIZES = no" reads none either; the first number is the size, not a later one.
  layout.sizes = "no";
  read_entry_fields("A.ZIP         77 01-02-95", layout, fields);
  EXPECT_FALSE(fields.size);
  EXPECT_EQ(fields.further, "77");
}

// The frames of a box-drawn table end the field before them and are no
// words of their own: "|" always, the CP437 bytes of "│" (0xB3) and "║"
// (0xBA) where the code page draws boxes.
TEST(read_entry_fields, frames_of_a_table_end_the_fields) {
  list_layout layout;
  layout.description_column = 33;
  layout.file_name_width = 14;
  layout.date_format = "%m-%d-%y";
  layout.sizes = "yes";
  struct frame_case {
    const char* term;
    std::optional<std::int32_t> code_page;
    std::optional<std::int64_t> size;
    bool dated;  // 1993-01-03
    const char* further;
  };
  const frame_case cases[] = {
      {"\xBAPACMAN  .ZIP\xBA  13k\xBA 01-03-93 \xBA", std::nullopt, 13312, true, ""},
      {"\xB3PACMAN  .ZIP\xB3  13k\xB3 01-03-93 \xB3", 850, 13312, true, ""},
      {"|PACMAN  .ZIP|  13k| 01-03-93*|", 1252, 13312, true, "*"},
      {"\xBAPACMAN  .ZIP\xBA  13k\xBA\xBA"
       "01-03-93\xBA"
       "12",
       std::nullopt, 13312, true, "12"},
      {"PACMAN.ZIP    13k|01-03-93|new", std::nullopt, 13312, true, "new"},
      // In Windows-1252 0xBA is "º", a sign of the word.
      {"\xBAPACMAN  .ZIP\xBA  13k\xBA 01-03-93 \xBA", 1252, std::nullopt, true, "13k\xBA \xBA"},
  };
  entry_fields fields;
  for (const frame_case& c : cases) {
    layout.code_page = c.code_page;
    read_entry_fields(c.term, layout, fields);
    EXPECT_EQ(fields.size, c.size) << c.term;
    EXPECT_EQ(fields.date.has_value(), c.dated) << c.term;
    if (c.dated) {
      EXPECT_EQ(fields.date, (entry_date{1993, 1, 3})) << c.term;
    }
    EXPECT_EQ(fields.further, c.further) << c.term;
  }
}

TEST(append_iso_date, writes_four_digit_years) {
  std::string text;
  append_iso_date(text, {1994, 1, 6});
  EXPECT_EQ(text, "1994-01-06");
}

TEST(append_file_link, encodes_name_and_area) {
  std::string link;
  append_file_link(link, "https://files.example/{area}/{name}?x={name}", "MY FILE&.ZIP",
                   "Games/Fun 100%");
  EXPECT_EQ(link, "https://files.example/Games%2FFun%20100%25/MY%20FILE%26.ZIP?x=MY%20FILE%26.ZIP");
  link.clear();
  append_file_link(link, "{nam}{name}", "A.B", "x");
  EXPECT_EQ(link, "{nam}A.B");
  link.clear();
  append_file_link(link, "http://h/f\x9e le/{name}", "\xe9.ZIP", "x");
  EXPECT_EQ(link, "http://h/f%9E%20le/%E9.ZIP");
}

}  // namespace
}  // namespace virlo
