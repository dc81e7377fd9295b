/*
 * Each test writes a small list into a temporary folder, opens it through file_list and reads it
 * back through content_reader, comparing what comes out with the physical line numbers of that
 * list. The calls follow the order of the list: head, area intro, entries with their
 * continuations, trailer. Two helpers carry most tests: read_whole walks all the parts and records
 * each piece, while entries_read reads one area and joins each description into one string. Start
 * positions are worked out from the text itself, as a byte offset together with the number of the
 * line there, and the two must agree.
 */
#include "reading/content_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_support.h"

namespace virlo {
namespace {

// With files_line 3, the first two lines of an area are its intro and entries begin on the third.
// With description_column 20, a file entry has its term in columns 1 to 18, a blank in column 19
// and its text from column 20.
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
// Nine lines, with each kind of area line present. The "|" stands in column 18 and is passed over,
// so both continuations give text from column 20. "Loose words" has nothing in column 13 and is no
// entry. The line of three blanks is too short for a continuation, while the last one, with 18
// blanks, is a continuation with empty text.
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
// The last line has no line end, which checks that the reader still hands it out.
const std::string trailer_lines = "-- end\r\nlast";

// One line as the reader hands it out, with what it is.
struct seen {
  std::string kind;
  std::string text;
  std::int64_t line;
  // Comparing whole vectors with EXPECT_EQ needs this equality for the elements.
  bool operator==(const seen&) const = default;
};

// GoogleTest finds this through the argument type and uses it to print readable lines when a
// comparison fails.
std::ostream& operator<<(std::ostream& out, const seen& s) {
  return out << s.line << " " << s.kind << " \"" << s.text << "\"";
}

// Goes through the reader once from front to back, running each part until its call returns false
// or end before starting the next. Every view is copied into a string at once, so the result does
// not depend on how long the reader keeps the bytes behind it. A file entry gives two records with
// the same line number, one for the term and one for the description.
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
      // Whatever is neither other nor skipped is named blank, so a further entry_kind would show
      // up here as "blank" until it gets its own branch.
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

  // Head, intro, continuation and trailer lines keep their line ends; terms, descriptions and
  // other lines come without them. The line of three blanks is handed out as empty text.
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

// What an observer is told of each line: its number and kind.
class line_recorder final : public content_observer {
 public:
  void area_started(const area_entry&) override {}
  void line_read(line_kind kind, std::string_view, std::int64_t line_number, std::size_t) override {
    // Indexed by the value of line_kind, so the names must stand in the order of that enumeration
    // and grow with it.
    static const char* const names[] = {"head",  "intro", "file_entry", "continuation",
                                        "other", "blank", "skipped",    "trailer"};
    lines.push_back(std::to_string(line_number) + " " + names[static_cast<int>(kind)]);
  }
  std::vector<std::string> lines;
};

// SKIP patterns apply to other lines, the head and the trailer: never to a
// file entry, a continuation or an intro line. Every line left out is told.
TEST(content_reader, skip_patterns_leave_out_other_lines_the_head_and_the_trailer) {
  testing::temp_dir dir;
  testing::write_file(dir.file("files.txt"), head + area_lines + trailer_lines);
  file_list list;
  ASSERT_TRUE(list.open(dir.file("files.txt")));
  list_layout layout = layout_at_20();
  // Matches any line with a small "e". That also fits "== One", the continuation "second" and the
  // entry ending in "Alone", which must all be kept, and leaves out "Head line", "Loose words" and
  // "-- end".
  layout.skip_patterns = {"*e*"};
  line_recorder told;
  content_reader content(list, layout, &told);
  const area_entry area{"One", "_group undefined", static_cast<std::int64_t>(head.size()), 3, 1};
  const line_position trailer{static_cast<std::int64_t>(head.size() + area_lines.size()), 12};
  std::vector<std::string> handed_out;
  for (const seen& line : read_whole(content, area, trailer)) handed_out.push_back(line.kind);
  EXPECT_EQ(handed_out, (std::vector<std::string>{"head", "intro", "intro", "term", "description",
                                                  "continuation", "continuation", "blank", "term",
                                                  "description", "continuation", "trailer"}));
  EXPECT_EQ(told.lines, (std::vector<std::string>{
                            "1 skipped", "2 head", "3 intro", "4 intro", "5 file_entry",
                            "6 continuation", "7 continuation", "8 skipped", "9 blank",
                            "10 file_entry", "11 continuation", "12 skipped", "13 trailer"}));
  EXPECT_EQ(content.skipped_lines(), 3);
}

// The entries of `lines`, an area of `layout_at_20()` with its header line
// first, changed by `change`: each file entry with its whole description,
// each other line with its kind.
template <typename Change>
std::vector<std::string> entries_read(const std::string& lines, Change change) {
  testing::temp_dir dir;
  testing::write_file(dir.file("files.txt"), lines);
  file_list list;
  // ASSERT_TRUE returns without a value and so cannot be used in a function that returns one.
  EXPECT_TRUE(list.open(dir.file("files.txt")));
  list_layout layout = layout_at_20();
  // The header is the whole intro here, so entries begin on the second line.
  layout.files_line = 2;
  // Runs before the reader is built, so the reader starts out with the changed layout.
  change(layout);
  content_reader content(list, layout);
  content.start_area({"One", "G", 0, 1, 1});
  for (std::string_view line; content.next_intro_line(line);) {
  }
  std::vector<std::string> read;
  entry_line entry;
  for (entry_kind kind; (kind = content.next_entry(entry)) != entry_kind::end;) {
    if (kind == entry_kind::file_entry) {
      std::string description(entry.description);
      // Adds the text of the continuations to the description already in the string, with one
      // blank between the pieces and no line ends: "First", "second" and "third" become "First
      // second third".
      content.gather_description(description, [] {});
      // Eight characters are the whole of "FILE.ZIP" or "NEXT.ZIP", which drops the rest of the
      // term from the expected strings.
      read.push_back(std::string(entry.term.substr(0, 8)) + ": " + description);
    } else {
      read.push_back((kind == entry_kind::other     ? "other: "
                      : kind == entry_kind::skipped ? "skipped: "
                                                    : "blank: ") +
                     std::string(entry.text));
    }
  }
  return read;
}

// In a list read in pages, the page footer that SKIP leaves out and the
// page break after it are nothing between an entry and its continuation;
// an empty line still ends the description, and a header, the trailer or
// a file entry after them is what it is. Classic keys read as ever.
TEST(content_reader, page_furniture_between_an_entry_and_its_continuation) {
  const std::string continued =
      "== One\r\n"
      "FILE.ZIP         1 First\r\n"
      "_____\r\n"
      "Page 1\r\n"
      "\f\r\n"
      "                   second\r\n"
      " \f\f \r\n"
      "                   third\r\n";
  const auto classic = [](list_layout&) {};
  const auto skip = [](list_layout& layout) { layout.skip_patterns = {"_____", "Page *"}; };
  const auto merge = [](list_layout& layout) { layout.merge_areas = "yes"; };
  // "_____" is an other line and ends the description, so the indented lines after it are no
  // continuations and come out as other lines with their blanks kept. A line of form feeds counts
  // as blank. The list has no trailer: once entries have been read, the end of the file simply
  // ends the area.
  EXPECT_EQ(entries_read(continued, classic),
            (std::vector<std::string>{"FILE.ZIP: First", "other: _____", "other: Page 1",
                                      "blank: ", "other:                    second",
                                      "blank: ", "other:                    third"}));
  EXPECT_EQ(entries_read(continued, skip),
            (std::vector<std::string>{"FILE.ZIP: First second third"}));
  // With MERGEAREAS alone the footer lines are no furniture, page breaks are.
  EXPECT_EQ(entries_read(continued, merge), entries_read(continued, classic));
  EXPECT_EQ(entries_read("== One\r\nFILE.ZIP         1 First\r\n\f\r\n"
                         "                   second\r\n",
                         merge),
            (std::vector<std::string>{"FILE.ZIP: First second"}));

  // The empty line has closed the description, so "Page 1" is now handed out as a skipped line of
  // its own instead of being passed over.
  EXPECT_EQ(entries_read("== One\r\nFILE.ZIP         1 First\r\n\r\nPage 1\r\n\f\r\n"
                         "                   second\r\n",
                         skip),
            (std::vector<std::string>{"FILE.ZIP: First", "blank: ", "skipped: Page 1",
                                      "blank: ", "other:                    second"}));
  // The search for a continuation past "Page 2" stops at the trailer, so the indented line behind
  // it is not joined to NEXT.ZIP.
  EXPECT_EQ(entries_read("== One\r\nFILE.ZIP         1 First\r\nPage 1\r\n\f\r\n"
                         "NEXT.ZIP         2 Second\r\nPage 2\r\n-- end\r\n"
                         "                   not a continuation\r\n",
                         skip),
            (std::vector<std::string>{"FILE.ZIP: First", "NEXT.ZIP: Second"}));
  EXPECT_EQ(entries_read("== One\r\nFILE.ZIP         1 First\r\nPage 1\r\n\f\r\n== Two\r\n", skip),
            (std::vector<std::string>{"FILE.ZIP: First"}));
}

// Page breaks are left out of the head and the trailer of a list read in
// pages, and kept in those of any other.
TEST(content_reader, page_breaks_in_the_head_and_the_trailer) {
  const std::string head_lines = "Head\r\n\f\r\n";
  const std::string lines = head_lines + "== One\r\nIntro\r\n-- end\r\n\f\f\r\nlast\r\n\f";
  testing::temp_dir dir;
  testing::write_file(dir.file("files.txt"), lines);
  const area_entry area{"One", "G", static_cast<std::int64_t>(head_lines.size()), 3, 1};
  const line_position trailer{static_cast<std::int64_t>(lines.find("-- end")), 5};
  for (const bool pages : {false, true}) {
    file_list list;
    ASSERT_TRUE(list.open(dir.file("files.txt")));
    list_layout layout = layout_at_20();
    if (pages) layout.merge_areas = "yes";
    content_reader content(list, layout);
    std::vector<std::int64_t> numbers;
    for (const seen& line : read_whole(content, area, trailer)) {
      if (line.kind == "head" || line.kind == "trailer") numbers.push_back(line.line);
    }
    const std::vector<std::int64_t> expected =
        pages ? std::vector<std::int64_t>{1, 5, 7} : std::vector<std::int64_t>{1, 2, 5, 6, 7, 8};
    EXPECT_EQ(numbers, expected) << pages;
  }
}

// Where a part cannot be read, the error names the place of reading.
TEST(content_reader, errors_of_each_place) {
  testing::temp_dir dir;
  // Declared after dir and therefore destroyed before it. The cases below use the bare name
  // "files.txt", which is looked up in this folder.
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
      // The expected code picks the part to read: 117 and 18 belong to the head, the others to the
      // area. A further case for the head must be added to this condition.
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
      // Reached when nothing was thrown. It records the failure and lets the remaining cases run.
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
  for (std::string_view header :
       {"== One\r\nIntro again", "== One\r\nIntro once", "== One\r\nIntro at"}) {
    // Each search text takes in the start of the following line, because "== One" alone would find
    // the same place every time. The first one is found at offset 41, after lines of 8, 7 and 26
    // bytes. Without these offsets, a header inside the area would end it.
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
