#include "suggest/name_length.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace virlo {
namespace {

// Areas with files whose name lines are `lines`, and one without files
// whose name line is `pseudo`.
std::vector<area_check> areas_of(const std::vector<std::string>& lines,
                                 const std::string& pseudo = "") {
  std::vector<area_check> areas;
  for (const std::string& line : lines) {
    area_check& area = areas.emplace_back();
    area.name_line_text = line;
    area.first_file_line = 5;
  }
  if (!pseudo.empty()) areas.emplace_back().name_line_text = pseudo;
  return areas;
}

list_layout tagged(const std::string& name_tag) {
  list_layout layout;
  layout.name_tag = name_tag;
  return layout;
}

TEST(choose_name_length, stops_before_a_frame_that_closes_the_name_lines) {
  const std::string edge = "\xba";
  auto framed = [&](const std::string& name) {
    std::string inside(77, ' ');
    inside.replace((77 - name.size()) / 2, name.size(), name);
    return edge + inside + edge;
  };
  const name_length_choice choice = choose_name_length(
      areas_of(
          {framed("Mail Programs & Utilities"), framed("Diffs & Policy"), framed("Game Doors")},
          edge + " Total number of files =   544   " + edge),
      tagged(edge));
  EXPECT_EQ(choice.rule, name_length_rule::closed);
  EXPECT_EQ(choice.length, 77);
  EXPECT_EQ(choice.closing, edge);
}

TEST(choose_name_length, stops_before_a_closing_quote_at_one_place) {
  const name_length_choice choice = choose_name_length(
      areas_of({"--- Section   1 'Cli-Utilities ' ---", "--- Section   2 'Games         ' ---",
                "--- Section  12 'Mods          ' ---"}),
      tagged("'"));
  EXPECT_EQ(choice.rule, name_length_rule::closed);
  EXPECT_EQ(choice.length, 14);
}

TEST(choose_name_length, takes_the_field_the_names_are_padded_to) {
  // One header line has its first file glued on after the field.
  const name_length_choice choice = choose_name_length(
      areas_of({"Scanning file area - C-64 Terms                         ",
                "Scanning file area - C-64 Games                         ",
                "Scanning file area - C-64 BBS Programs                  1STR3-9.ARC    56,704",
                "Scanning file area - C-64 Text and Docs                 "}),
      tagged("Scanning file area -"));
  EXPECT_EQ(choice.rule, name_length_rule::field);
  EXPECT_EQ(choice.length, 36);
  EXPECT_EQ(choice.agreeing, 3);
}

TEST(choose_name_length, rounds_the_longest_name_of_an_area_with_files_up) {
  // The box without files is cut where the longest real name is rounded to.
  const name_length_choice choice = choose_name_length(
      areas_of({"   Text Files and File Catalogs   ",
                "   Rude EP/Macpaint Picture Files (Members over 18 only!)   "},
               "   Master List of ALL files in system on Thursday, January 27, 1994 at 21:03   "),
      tagged(""));
  EXPECT_EQ(choice.rule, name_length_rule::rounded);
  EXPECT_EQ(choice.longest, 57);
  EXPECT_EQ(choice.length, 60);
}

TEST(choose_name_length, takes_whole_the_one_word_name_of_an_area_without_files) {
  // A directory whose lines look like no file lines ("part01  v90i291: ...")
  // has a path for its name, longer than those of the areas with files; a
  // name of several words without files (a box) is cut as before.
  const std::string path = "Directory usenet/binaries/volume90/aplictns/amigaplt";
  std::vector<area_check> areas =
      areas_of({"Directory aminet/biz/dbase", "Directory aminet/comm/term"}, path);
  areas.emplace_back().name_line_text =
      "Directory listing of the whole collection as it was on 1 June 1993, all parts";
  const name_length_choice choice = choose_name_length(areas, tagged("Directory"));
  EXPECT_EQ(choice.rule, name_length_rule::rounded);
  EXPECT_EQ(choice.longest, 43);
  EXPECT_EQ(choice.longest_word_without_files, 43);
  EXPECT_EQ(choice.length, 50);
}

TEST(choose_name_length, looks_at_every_area_when_none_has_files) {
  std::vector<area_check> areas = areas_of({"Area: Seven chars"}, "Area: Three");
  areas[0].first_file_line = 0;
  const name_length_choice choice = choose_name_length(areas, tagged("Area:"));
  EXPECT_EQ(choice.lines, 2);
  EXPECT_EQ(choice.length, 20);
}

}  // namespace
}  // namespace virlo
