// The signs of areas that are not the list's own, which the suggestion and
// the checker both give.
#include "suggest/doubts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace virlo {
namespace {

TEST(doubts, names_are_told_from_frames_numbers_and_totals) {
  struct name_case {
    std::string name;
    bool framed;
    bool number;
    std::string without_frame;
  };
  const std::vector<name_case> cases = {
      {"Graphics Utilities", false, false, "Graphics Utilities"},
      {"DIR-7  GAME FILES ]=========", true, false, "DIR-7  GAME FILES ]"},
      {"3 \xB3        Communications Files", true, false, "3"},
      {"\xB3 #004 Graphics Utilities \xB3 52 Files \xB3", true, false, ""},
      {"#004 Graphics Utilities \xB3", true, false, "#004 Graphics Utilities"},
      {"\xDC"
       "bersicht der Programme",
       false, false,
       "\xDC"
       "bersicht der Programme"},
      {"1,882,113 Bytes", false, true, "1,882,113 Bytes"},
      {"52 Files", false, true, "52 Files"},
      {"#004", false, true, "#004"},
      {"Total number of files = 1530", false, true, "Total number of files = 1530"},
      {"Number 12", false, false, "Number 12"},
      {"DISK 12", false, false, "DISK 12"},
      {"C/C++ -- compilers", false, false, "C/C++ -- compilers"},
  };
  for (const name_case& c : cases) {
    EXPECT_EQ(has_frame_characters(c.name), c.framed) << c.name;
    EXPECT_EQ(is_number_or_total(c.name), c.number) << c.name;
    if (!c.without_frame.empty()) {
      EXPECT_EQ(name_without_frame(c.name), c.without_frame) << c.name;
    }
  }
  EXPECT_EQ(name_without_frame("\xB3 #004 Graphics Utilities \xB3 52 Files \xB3"),
            "#004 Graphics Utilities");
  EXPECT_TRUE(is_name_like("\xB3 #004 Graphics Utilities \xB3 52 Files \xB3"));
  EXPECT_FALSE(is_name_like("\xC3\xC4\xC4\xB4  1,882,113 Bytes \xB3"));
  EXPECT_FALSE(is_name_like("=================="));
}

std::vector<doubt_kind> kinds_of(const std::vector<doubt>& doubts) {
  std::vector<doubt_kind> kinds;
  for (const doubt& d : doubts) kinds.push_back(d.kind);
  return kinds;
}

TEST(doubts, one_area_for_a_long_list_and_areas_without_files) {
  EXPECT_EQ(kinds_of(doubts_about_areas({{"All files", 3, 150, 150}})),
            std::vector<doubt_kind>{doubt_kind::one_area});
  // A name that begins like a file line is one only with more words after it.
  EXPECT_EQ(kinds_of(doubts_about_areas({{"README.list 100", 3, 5, 5},
                                         {"PROCOMM PLUS 2.01", 10, 5, 5},
                                         {"SORT.EXE  811 02-05-95", 20, 5, 5}})),
            std::vector<doubt_kind>{doubt_kind::file_names});
  // One area of several holding three in four of all lines, nearly all of
  // them text: the headers in that part are not found.
  EXPECT_EQ(kinds_of(doubts_about_areas(
                {{"June", 3, 20, 20, 40}, {"May", 44, 18, 18, 30}, {"April", 75, 20, 20, 600}})),
            std::vector<doubt_kind>{doubt_kind::one_area});
  // A long area of file lines (and their continuations) is a large area,
  // no sign.
  EXPECT_TRUE(
      doubts_about_areas(
          {{"June", 3, 100, 100, 110}, {"Uploads", 114, 300, 300, 600}, {"April", 715, 50, 50, 60}})
          .empty());
  // A short list in one area is no sign.
  EXPECT_TRUE(doubts_about_areas({{"All files", 3, 40, 40}}).empty());
  // Nine in ten file lines in one area of several.
  EXPECT_EQ(kinds_of(doubts_about_areas(
                {{"Games", 3, 95, 95}, {"Tools", 200, 5, 5}, {"Text", 210, 0, 0}})),
            (std::vector<doubt_kind>{doubt_kind::one_area, doubt_kind::no_files}));
  // An area whose lines look like files but are not read as entries has files.
  const std::vector<doubt> signs =
      doubts_about_areas({{"Games", 3, 10, 10}, {"Tools", 20, 0, 12}, {"Empty", 40, 0, 0}});
  ASSERT_EQ(kinds_of(signs), std::vector<doubt_kind>{doubt_kind::no_files});
  EXPECT_EQ(signs[0].line, 40);
  EXPECT_EQ(signs[0].message,
            "1 area of 3 holds no file line (a box, a ruler or a total taken for an area, or an "
            "area without files): \"Empty\" (line 40)");
}

}  // namespace
}  // namespace virlo
