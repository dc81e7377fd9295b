/*
 * Runs write_file_entries over small lists and checks the document, the running line count, the
 * error and the writer's state. A list goes from a file_list through a content_reader, whose intro
 * must be read to its end before the entries are written to an output_file. The entry_writer
 * outlives a single call: its description capacity and its statistics carry over from one area to
 * the next, and several tests call it twice to show this. Failures arrive as a run_error, which
 * the helper keeps beside whatever had been written by then.
 */
#include "ipf/file_entries.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>

#include "base/errors.h"
#include "support/test_support.h"

namespace virlo {
namespace {

// Descriptions begin in column 20: the name in columns 1 to 12, a blank in
// column 13, the size in 14 to 18, a blank in 19. Continuation lines open
// with 17 blanks.
constexpr std::int32_t description_column = 20;

// Lines that open with one of the two tags end an area's entries. A files_line of 1 means that
// there are no intro lines, so entries begin at the first line.
list_layout list_settings() {
  list_layout settings;
  settings.header_tag = "==";
  settings.trailer_tag = "--";
  settings.files_line = 1;
  settings.description_column = description_column;
  return settings;
}

// Reads `list` as an area that starts at its first byte, up to its entries.
void read_intro(content_reader& content) {
  content.start_area(area_entry{"Area", "Group", 0, 1, 0});
  // The body is empty because reading is the purpose: the intro has to be used up before
  // write_file_entries can start at the first entry line.
  for (std::string_view line; content.next_intro_line(line);) {
  }
}

// Pads the name to 12 columns, or cuts it there, then adds 7 characters for columns 13 to 19, so
// the description starts in column 20.
std::string entry(const std::string& name, const std::string& description) {
  std::string line = name;
  line.resize(12, ' ');
  return line + "  1234 " + description + "\r\n";
}

// With 19 blanks the text starts in column 20, like a description, and the line has more than the
// 17 blanks that mark a continuation.
std::string continuation(const std::string& text) { return std::string(19, ' ') + text + "\r\n"; }

struct entries_run {
  std::string document;  // as written, CR LF line ends
  std::int32_t line_count = 0;
  // When set, the document still holds what was written before the error.
  std::optional<run_error> error;
};

// Writes the entries of `list` (the lines that follow an area's intro) with
// `writer`, starting from `line_count`. `lines_to_skip` lines are read before
// the call, as if they had been the intro.
entries_run write_entries(entry_writer& writer, const std::string& list,
                          std::int32_t line_count = 0, int lines_to_skip = 0) {
  testing::temp_dir dir;
  // Working inside the folder lets the list be opened by its bare name, so error messages hold
  // "files.lst" and not a changing path.
  testing::current_folder inside(dir.path());
  testing::write_file("files.lst", list);
  entries_run result;
  result.line_count = line_count;
  {
    list_layout settings = list_settings();
    settings.files_line = lines_to_skip + 1;
    file_list reader;
    EXPECT_TRUE(reader.open("files.lst"));
    content_reader content(reader, settings);
    output_file document;
    EXPECT_TRUE(document.create("out.ipf"));
    try {
      read_intro(content);
      write_file_entries(writer, content, document, result.line_count);
    } catch (const run_error& error) {
      // Caught inside the block, so the document is still destroyed, and thereby written out,
      // before it is read back below.
      result.error = error;
    }
  }
  result.document = testing::read_file("out.ipf");
  return result;
}

TEST(create_entry_writer, starts_with_512_bytes_and_no_statistics) {
  entry_writer writer = create_entry_writer();
  EXPECT_EQ(writer.description_capacity, 512);
  EXPECT_GE(writer.description_buffer.capacity(), 512u);
  EXPECT_EQ(writer.statistics.longest_description, 0);
  EXPECT_EQ(writer.statistics.longest_escaped_description, 0);
}

// An entry adds 1 for its term and 2n - 1 for a description of n pieces. Two pieces thus give 1 +
// 3 = 4: 200 and 53 characters plus the one that joins them make 254, one more than a piece holds.
TEST(write_file_entries, raises_line_count_for_every_item_written) {
  struct {
    const char* what;
    std::string list;
    std::int32_t rise;
  } cases[] = {
      {"other line", "Games\r\n", 2},
      {"empty line, CR LF", "\r\n", 0},
      {"empty line, LF", "\n", 0},
      {"line of blanks", "      \r\n", 0},
      {"term and one piece", entry("ONE.ZIP", "Short"), 1 + 1},
      {"term and an empty description", entry("EMPTY.ZIP", ""), 1 + 1},
      {"term and two pieces",
       entry("TWO.ZIP", std::string(200, 'x')) + continuation(std::string(53, 'y')), 1 + 2 + 1},
      {"term and three pieces",
       entry("THREE.ZIP", std::string(200, 'x')) + continuation(std::string(200, 'y')) +
           continuation(std::string(199, 'z')),
       1 + 2 + 2 + 1},
      {"other line, empty line and entry", "Games\r\n\r\n" + entry("ONE.ZIP", "Short"), 2 + 0 + 2},
      {"header line first", "== Area: Next\r\n" + entry("ONE.ZIP", "Short"), 0},
      {"trailer line first", "-- the end\r\n" + entry("ONE.ZIP", "Short"), 0},
      {"items before the header line", entry("ONE.ZIP", "Short") + "== Area: Next\r\nGames\r\n", 2},
  };
  for (auto& c : cases) {
    entry_writer writer = create_entry_writer();
    // Starting from 4500 shows that the count is added to and not set anew.
    entries_run run = write_entries(writer, c.list, 4500);
    EXPECT_FALSE(run.error.has_value()) << c.what;
    EXPECT_EQ(run.line_count, 4500 + c.rise) << c.what;
  }
}

TEST(write_file_entries, end_of_list_at_the_first_line_is_error_52) {
  // The second list does have a line, but the intro takes it, so the entries again meet the end at
  // once. Once a line has been read, as in the lists above, the end of the list is no error.
  for (auto [list, skip] : {std::pair<std::string, int>{"", 0}, {"== Area: Last\r\n", 1}}) {
    entry_writer writer = create_entry_writer();
    entries_run run = write_entries(writer, list, 7, skip);
    ASSERT_TRUE(run.error.has_value()) << "after " << skip << " lines";
    EXPECT_EQ(run.error->code, 52);
    EXPECT_EQ(run.error->message, "unexpected end of file in files.lst");
    EXPECT_EQ(run.document, "");
    EXPECT_EQ(run.line_count, 7);
  }
}

// A failed read must not pass for the end of the list, which would give code 52 instead.
TEST(write_file_entries, read_failure_at_the_first_line_is_error_213) {
  testing::temp_dir dir;
  const list_layout settings = list_settings();
  file_list reader;
  ASSERT_TRUE(reader.open(dir.path().string()));  // a folder: reading fails
  content_reader content(reader, settings);
  output_file document;
  ASSERT_TRUE(document.create(dir.file("out.ipf")));
  entry_writer writer = create_entry_writer();
  std::int32_t line_count = 0;
  try {
    read_intro(content);
    write_file_entries(writer, content, document, line_count);
    ADD_FAILURE() << "no error";
  } catch (const run_error& error) {
    EXPECT_EQ(error.code, 213);
    EXPECT_EQ(error.message, "error reading file " + dir.path().string());
    EXPECT_EQ(error.library_error, EISDIR);
  }
}

// Half of 512 is 256: 200 + 1 + 55 characters just reach it, and one more doubles the capacity. In
// the third case 301 passes 256 and makes it 1024, then 532 passes 512 and makes it 2048.
// Descriptions are measured one by one, so two of 200 do not add up.
TEST(write_file_entries, capacity_doubles_when_a_description_passes_half_of_it) {
  struct {
    const char* what;
    std::string list;
    std::int32_t capacity;
  } cases[] = {
      {"gathered to 256",
       entry("A.TXT", std::string(200, 'a')) + continuation(std::string(55, 'b')), 512},
      {"gathered to 257",
       entry("A.TXT", std::string(200, 'a')) + continuation(std::string(56, 'b')), 1024},
      {"passing 256, then 512, on two lines",
       entry("A.TXT", std::string(200, 'a')) + continuation(std::string(100, 'b')) +
           continuation(std::string(230, 'c')),
       2048},
      {"two entries of 200 characters",
       entry("A.TXT", std::string(200, 'a')) + entry("B.TXT", std::string(200, 'b')), 512},
  };
  for (auto& c : cases) {
    entry_writer writer = create_entry_writer();
    entries_run run = write_entries(writer, c.list);
    EXPECT_FALSE(run.error.has_value()) << c.what;
    EXPECT_EQ(writer.description_capacity, c.capacity) << c.what;
    EXPECT_GE(writer.description_buffer.capacity(), static_cast<std::size_t>(c.capacity)) << c.what;
  }
}

TEST(write_file_entries, raised_capacity_stays_for_later_areas) {
  // Each colon is written as the seven characters "&colon.", so 100 of them need 700.
  const std::string colons = entry("COLONS.TXT", std::string(100, ':'));
  {
    entry_writer writer = create_entry_writer();
    entries_run run = write_entries(writer, colons);
    ASSERT_TRUE(run.error.has_value());
    EXPECT_EQ(run.error->code, 26);
    EXPECT_EQ(run.error->message, "too many symbols in description");
    // The term is written before the description is escaped, so it stays in the document although
    // 700 characters do not fit 512.
    EXPECT_EQ(run.document, "\r\n:dt.COLONS.TXT    1234");
  }
  entry_writer writer = create_entry_writer();
  // This description has 200 + 1 + 56 = 257 characters and raises the capacity to 1024, which then
  // has room for the 700 that failed above.
  write_entries(writer, entry("A.TXT", std::string(200, 'a')) + continuation(std::string(56, 'b')));
  ASSERT_EQ(writer.description_capacity, 1024);
  entries_run run = write_entries(writer, colons);
  EXPECT_FALSE(run.error.has_value());
  EXPECT_EQ(writer.description_capacity, 1024);
  // The two maxima may come from different entries: 257 from the first call, 700 from the colons.
  EXPECT_EQ(writer.statistics.longest_description, 257);
  EXPECT_EQ(writer.statistics.longest_escaped_description, 700);
}

TEST(write_file_entries, doubles_the_capacity_at_most_once_per_line) {
  // A small capacity, so that one continuation line passes half of it twice.
  entry_writer writer = create_entry_writer();
  writer.description_capacity = 64;
  // The second line brings the text from 10 to 161 characters, past 32 and also past 64, yet the
  // capacity goes from 64 to 128 only.
  entries_run run = write_entries(
      writer, entry("A.TXT", std::string(10, 'a')) + continuation(std::string(150, 'b')));
  EXPECT_EQ(writer.description_capacity, 128);
  ASSERT_TRUE(run.error.has_value());
  EXPECT_EQ(run.error->code, 26);  // 161 characters do not fit 128
}

TEST(write_file_entries, statistics_last_for_the_run) {
  entry_writer writer = create_entry_writer();
  write_entries(writer, entry("LONG.TXT", std::string(40, 'l')) + entry("MARKS.TXT", "a:b:c"));
  EXPECT_EQ(writer.statistics.longest_description, 40);
  EXPECT_EQ(writer.statistics.longest_escaped_description, 40);
  // Six colons are shorter than 40 characters but escape to 42, so only the second maximum rises.
  write_entries(writer, "Games\r\n" + entry("SHORT.TXT", "::::::"));
  EXPECT_EQ(writer.statistics.longest_description, 40);
  EXPECT_EQ(writer.statistics.longest_escaped_description, 6 * 7);
  // An area without entries must not reset the maxima.
  write_entries(writer, "== Area: Empty\r\n");
  EXPECT_EQ(writer.statistics.longest_description, 40);
  EXPECT_EQ(writer.statistics.longest_escaped_description, 42);
}

}  // namespace
}  // namespace virlo
