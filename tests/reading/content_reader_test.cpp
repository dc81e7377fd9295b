#include "reading/content_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_support.h"

namespace virlo {
namespace {

list_layout layout_at_20() {
  list_layout layout;
  layout.header_tag = "==";
  layout.trailer_tag = "--";
  layout.name_line = 1;
  layout.name_tag = "==";
  layout.name_len = 30;
  layout.files_line = 3;
  layout.description_column = 20;
  return layout;
}

const std::string head = "Head line\r\n\r\n";
const std::string area_lines =
    "== One\r\n"
    "Intro\r\n"
    "FILE.ZIP         1 First\r\n"
    "                 | second\r\n"
    "                   third\r\n"
    "Loose words\r\n"
    "   \r\n"
    "NEXT.ZIP         2 Alone\r\n"
    "                  \r\n";
const std::string trailer_lines = "-- end\r\nlast";

// One line as the reader hands it out, with what it is.
struct seen {
  std::string kind;
  std::string text;
  std::int64_t line;
  bool operator==(const seen&) const = default;
};

std::ostream& operator<<(std::ostream& out, const seen& s) {
  return out << s.line << " " << s.kind << " \"" << s.text << "\"";
}

std::vector<seen> read_whole(content_reader& content, const area_entry& area,
                             const line_position& trailer) {
  std::vector<seen> lines;
  std::string_view line;
  content.start_head();
  while (content.next_head_line(line))
    lines.push_back({"head", std::string(line), content.line_number()});
  content.start_area(area);
  while (content.next_intro_line(line)) {
    lines.push_back({"intro", std::string(line), content.line_number()});
  }
  entry_line entry;
  for (entry_kind kind; (kind = content.next_entry(entry)) != entry_kind::end;) {
    if (kind == entry_kind::file_entry) {
      lines.push_back({"term", std::string(entry.term), entry.line_number});
      lines.push_back({"description", std::string(entry.description), entry.line_number});
      for (std::string_view text; content.next_continuation(text);) {
        lines.push_back({"continuation", std::string(text), content.line_number()});
      }
    } else {
      const char* name = kind == entry_kind::other     ? "other"
                         : kind == entry_kind::skipped ? "skipped"
                                                       : "blank";
      lines.push_back({name, std::string(entry.text), entry.line_number});
    }
  }
  content.start_trailer(trailer);
  while (content.next_trailer_line(line)) {
    lines.push_back({"trailer", std::string(line), content.line_number()});
  }
  return lines;
}

TEST(content_reader, hands_out_each_part_with_its_physical_lines) {
  testing::temp_dir dir;
  testing::write_file(dir.file("files.txt"), head + area_lines + trailer_lines);
  file_list list;
  ASSERT_TRUE(list.open(dir.file("files.txt")));
  const list_layout layout = layout_at_20();
  content_reader content(list, layout);
  const area_entry area{"One", "_group undefined", static_cast<std::int64_t>(head.size()), 3, 1};
  const line_position trailer{static_cast<std::int64_t>(head.size() + area_lines.size()), 12};

  EXPECT_EQ(read_whole(content, area, trailer), (std::vector<seen>{
                                                    {"head", "Head line\r\n", 1},
                                                    {"head", "\r\n", 2},
                                                    {"intro", "== One\r\n", 3},
                                                    {"intro", "Intro\r\n", 4},
                                                    {"term", "FILE.ZIP         1", 5},
                                                    {"description", "First", 5},
                                                    {"continuation", "second\r\n", 6},
                                                    {"continuation", "third\r\n", 7},
                                                    {"other", "Loose words", 8},
                                                    {"blank", "", 9},
                                                    {"term", "NEXT.ZIP         2", 10},
                                                    {"description", "Alone", 10},
                                                    {"continuation", "", 11},
                                                    {"trailer", "-- end\r\n", 12},
                                                    {"trailer", "last", 13},
                                                }));
}

TEST(content_reader, continuations_not_asked_for_are_passed_over) {
  testing::temp_dir dir;
  testing::write_file(dir.file("files.txt"), area_lines + trailer_lines);
  file_list list;
  ASSERT_TRUE(list.open(dir.file("files.txt")));
  const list_layout layout = layout_at_20();
  content_reader content(list, layout);
  content.start_area({"One", "G", 0, 1, 1});
  for (std::string_view line; content.next_intro_line(line);) {
  }
  std::vector<std::int64_t> kinds;
  entry_line entry;
  for (entry_kind kind; (kind = content.next_entry(entry)) != entry_kind::end;) {
    kinds.push_back(entry.line_number * 10 + static_cast<int>(kind));
  }
  EXPECT_EQ(kinds, (std::vector<std::int64_t>{3 * 10 + static_cast<int>(entry_kind::file_entry),
                                              6 * 10 + static_cast<int>(entry_kind::other),
                                              7 * 10 + static_cast<int>(entry_kind::blank),
                                              8 * 10 + static_cast<int>(entry_kind::file_entry)}));
}

// SKIP patterns apply to other lines only: never to a file entry, a
// continuation, an intro line, the head or the trailer.
TEST(content_reader, skip_patterns_leave_out_other_lines_only) {
  testing::temp_dir dir;
  testing::write_file(dir.file("files.txt"), head + area_lines + trailer_lines);
  file_list list;
  ASSERT_TRUE(list.open(dir.file("files.txt")));
  list_layout layout = layout_at_20();
  layout.skip_patterns = {"*e*"};
  content_reader content(list, layout);
  const area_entry area{"One", "_group undefined", static_cast<std::int64_t>(head.size()), 3, 1};
  const line_position trailer{static_cast<std::int64_t>(head.size() + area_lines.size()), 12};
  std::vector<seen> lines = read_whole(content, area, trailer);
  std::vector<std::string> kinds;
  for (const seen& line : lines) kinds.push_back(line.kind);
  EXPECT_EQ(kinds,
            (std::vector<std::string>{"head", "head", "intro", "intro", "term", "description",
                                      "continuation", "continuation", "skipped", "blank", "term",
                                      "description", "continuation", "trailer", "trailer"}));
}

// Where a part cannot be read, the error names the place of reading.
TEST(content_reader, errors_of_each_place) {
  testing::temp_dir dir;
  testing::current_folder inside(dir.path());
  const list_layout layout = layout_at_20();
  struct {
    const char* what;
    std::string list;
    int code;
  } cases[] = {
      {"empty list at the head", "", 117},
      {"no header after the head", "Head\r\nmore\r\n", 18},
      {"end inside the intro", "== One\r\n", 51},
      {"end where the entries begin", "== One\r\nIntro\r\n", 52},
  };
  for (auto& c : cases) {
    testing::write_file("files.txt", c.list);
    file_list list;
    ASSERT_TRUE(list.open("files.txt"));
    content_reader content(list, layout);
    try {
      std::string_view line;
      if (c.code == 117 || c.code == 18) {
        content.start_head();
        while (content.next_head_line(line)) {
        }
      } else {
        content.start_area({"One", "G", 0, 1, 1});
        while (content.next_intro_line(line)) {
        }
        entry_line entry;
        content.next_entry(entry);
      }
      ADD_FAILURE() << c.what << ": no error";
    } catch (const run_error& error) {
      EXPECT_EQ(error.code, c.code) << c.what;
      EXPECT_EQ(error.library_error, 0) << c.what;
    }
  }
}

// An area that goes on in areas of its name merged into it: their header
// blocks are passed over, and a continuation right after one continues the
// description before it; one block may follow another at once.
TEST(content_reader, merged_areas_read_as_one) {
  const std::string lines =
      "== One\r\n"
      "Intro\r\n"
      "FILE.ZIP         1 First\r\n"
      "== One\r\n"
      "Intro again\r\n"
      "                   part two\r\n"
      "== One\r\n"
      "Intro once more\r\n"
      "== One\r\n"
      "Intro at last\r\n"
      "NEXT.ZIP         2 Alone\r\n"
      "-- end\r\n";
  testing::temp_dir dir;
  testing::write_file(dir.file("files.txt"), lines);
  file_list list;
  ASSERT_TRUE(list.open(dir.file("files.txt")));
  const list_layout layout = layout_at_20();
  content_reader content(list, layout);
  area_entry area{"One", "G", 0, 1, 0};
  for (std::string_view header : {"== One\r\nIntro again", "== One\r\nIntro once", "== One\r\nIntro at"}) {
    area.merged_headers.push_back(static_cast<std::int64_t>(lines.find(header, 1)));
  }
  const line_position trailer{static_cast<std::int64_t>(lines.find("-- end")), 12};
  EXPECT_EQ(read_whole(content, area, trailer), (std::vector<seen>{
                                                    {"intro", "== One\r\n", 1},
                                                    {"intro", "Intro\r\n", 2},
                                                    {"term", "FILE.ZIP         1", 3},
                                                    {"description", "First", 3},
                                                    {"continuation", "part two\r\n", 6},
                                                    {"term", "NEXT.ZIP         2", 11},
                                                    {"description", "Alone", 11},
                                                    {"trailer", "-- end\r\n", 12},
                                                }));
}

}  // namespace
}  // namespace virlo
