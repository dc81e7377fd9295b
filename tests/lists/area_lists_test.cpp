#include "lists/area_lists.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/test_support.h"

namespace virlo {
namespace {

using testing::read_file;
using testing::run_virlo;
using testing::temp_dir;
using testing::write_file;

area_entry area(std::string name, std::string group, std::int64_t offset) {
  return {std::move(name), std::move(group), offset, 0, 0};
}

// Writes both lists for `areas` into `dir` and leaves `areas` grouped, as
// the run does after the scan.
void write_lists(area_table& areas, const temp_dir& dir) {
  list_info info;
  info.list_path = "files.txt";
  info.base_name = dir.file("files");
  testing::captured_console console;
  write_area_list(areas, info, input_files{}, console.out());
  areas = group_areas(areas);
  write_group_list(areas, info, input_files{}, console.out());
}

TEST(group_areas, sorts_stably_and_sets_group_sizes) {
  // Offsets tell the areas apart; equal names keep the order of the scan.
  area_table areas = {
      area("Beta", "tools", 1), area("abc", "Mail", 2),           area("Alpha", "TOOLS", 3),
      area("ABC", "mail", 4),   area("x", "_group undefined", 5), area("Abc", "MAIL", 6),
      area("beta", "Tools", 7),
  };
  temp_dir dir;
  write_lists(areas, dir);

  struct {
    std::int64_t offset;
    std::uint32_t group_size;
  } expected[] = {{2, 3}, {4, 0}, {6, 0}, {3, 3}, {1, 0}, {7, 0}, {5, 1}};
  ASSERT_EQ(areas.size(), std::size(expected));
  for (std::size_t i = 0; i < areas.size(); ++i) {
    EXPECT_EQ(areas[i].header_offset, expected[i].offset) << "at " << i;
    EXPECT_EQ(areas[i].group_size, expected[i].group_size) << "at " << i;
  }
  // The group heading is the group name of the area that comes first.
  EXPECT_EQ(read_file(dir.path() / "files.grp"),
            "Groups and Areas in files.txt \r\ncreated by VIRLO V1.1\r\n"
            "\r\n   Mail \r\n     abc\r\n     ABC\r\n     Abc"
            "\r\n\r\n   TOOLS \r\n     Alpha\r\n     Beta\r\n     beta"
            "\r\n\r\n   _group undefined \r\n     x");
  // The area list keeps the order of the scan.
  EXPECT_EQ(read_file(dir.path() / "files.are"),
            "7 Areas found in files.txt \r\ncreated by VIRLO V1.1\r\n\r\n"
            "  Beta\r\n  abc\r\n  Alpha\r\n  ABC\r\n  x\r\n  Abc\r\n  beta\r\n");
}

TEST(group_areas, large_groups_keep_the_scan_order_of_equal_names) {
  // Enough equal entries that an unstable sort would move them.
  area_table areas;
  for (int i = 0; i < 200; ++i) {
    areas.push_back(area(i % 2 ? "name" : "NAME", i % 3 ? "grp" : "GRP", i));
  }
  areas.push_back(area("first", "Another", 500));
  temp_dir dir;
  write_lists(areas, dir);
  ASSERT_EQ(areas.size(), 201u);
  EXPECT_EQ(areas[0].header_offset, 500);
  EXPECT_EQ(areas[0].group_size, 1u);
  EXPECT_EQ(areas[1].group_size, 200u);
  EXPECT_EQ(areas[1].group_name, "GRP");  // the area of offset 0
  for (std::size_t i = 1; i < areas.size(); ++i) {
    EXPECT_EQ(areas[i].header_offset, static_cast<std::int64_t>(i - 1)) << "at " << i;
    if (i > 1) {
      EXPECT_EQ(areas[i].group_size, 0u) << "at " << i;
    }
  }
}

TEST(group_areas, groups_order_by_signed_bytes_without_case) {
  area_table areas = {
      area("a", "{brace", 0),   area("b", "_group undefined", 0),
      area("c", "`grave", 0),   area("d", "zulu", 0),
      area("e", "0day", 0),     area("f", "\xE4rger", 0),
      area("g", "Zulu\xE4", 0), area("h", "~tilde", 0),
  };
  temp_dir dir;
  write_lists(areas, dir);
  std::string order;
  for (const area_entry& entry : areas) order += entry.area_name;
  // A group name that goes on with a byte from 0x80 up comes before the shorter one.
  EXPECT_EQ(order, "fegdbcah");
  for (const area_entry& entry : areas) EXPECT_EQ(entry.group_size, 1u) << entry.area_name;
}

TEST(write_group_list, group_list_named_like_the_configuration_is_refused) {
  // A hard link to the configuration file under the name of the group list.
  temp_dir dir;
  const std::string config =
      "HEADER = #\nNAMELINE = 1\nNAMETAG = Area:\nNAMELEN = 30\nFILESLINE = 1\n"
      "DESCRIPTIONCOLUMN = 20\n";
  write_file(dir.path() / "virlo.cfg", config);
  write_file(dir.path() / "files.txt", "#Area: One\n");
  std::filesystem::create_hard_link(dir.path() / "virlo.cfg", dir.path() / "files.grp");
  testing::run_result result = run_virlo({"files.txt", "/a"}, dir.path());
  EXPECT_EQ(result.status, 42);
  EXPECT_EQ(result.err, "\n error 42: cannot write files.grp: it is an input file");
  EXPECT_EQ(read_file(dir.path() / "virlo.cfg"), config);
  EXPECT_EQ(read_file(dir.path() / "files.are"),
            "1 Areas found in files.txt \r\ncreated by VIRLO V1.1\r\n\r\n  One\r\n");
}

}  // namespace
}  // namespace virlo
