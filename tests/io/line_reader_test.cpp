#include "io/line_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>

#include "support/test_support.h"

namespace virlo {
namespace {

using testing::temp_dir;
using testing::write_file;

struct piece {
  std::string text;
  std::int64_t position;
  bool operator==(const piece&) const = default;
};

std::ostream& operator<<(std::ostream& out, const piece& p) {
  return out << p.position << ":\"" << p.text << "\"";
}

// Every line the reader delivers, with the position at which it stood.
std::vector<piece> read_all(line_reader& reader) {
  std::vector<piece> pieces;
  for (;;) {
    std::int64_t position = reader.position();
    std::string_view line;
    read_result result = reader.read_line(line);
    if (result != read_result::line) {
      EXPECT_EQ(result, read_result::end);
      break;
    }
    pieces.push_back({std::string(line), position});
  }
  return pieces;
}

std::vector<piece> read_file_as(const std::string& bytes, read_mode mode) {
  temp_dir dir;
  write_file(dir.file("in"), bytes);
  line_reader reader;
  EXPECT_TRUE(reader.open(dir.file("in"), mode));
  return read_all(reader);
}

TEST(line_reader, long_lines_come_in_pieces_of_255) {
  std::string l254(254, 'a'), l255(255, 'b'), l600(600, 'c');
  EXPECT_EQ(read_file_as(l254 + "\n", read_mode::raw), (std::vector<piece>{{l254 + "\n", 0}}));
  EXPECT_EQ(read_file_as(l255 + "\n", read_mode::raw),
            (std::vector<piece>{{l255, 0}, {"\n", 255}}));
  EXPECT_EQ(read_file_as(l600 + "\nz", read_mode::raw),
            (std::vector<piece>{{std::string(255, 'c'), 0},
                                {std::string(255, 'c'), 255},
                                {std::string(90, 'c') + "\n", 510},
                                {"z", 601}}));
  // With CR LF the 255th byte of a 254-character line is the CR.
  EXPECT_EQ(read_file_as(l254 + "\r\n", read_mode::raw),
            (std::vector<piece>{{l254 + "\r", 0}, {"\n", 255}}));
}

TEST(line_reader, raw_mode_keeps_every_byte) {
  EXPECT_EQ(read_file_as("a\r\nb\r\r\n\x1A"
                         "c\n\n",
                         read_mode::raw),
            (std::vector<piece>{{"a\r\n", 0},
                                {"b\r\r\n", 3},
                                {"\x1A"
                                 "c\n",
                                 7},
                                {"\n", 10}}));
}

TEST(line_reader, text_mode_drops_carriage_returns_and_ends_at_ctrl_z) {
  std::vector<piece> pieces = read_file_as("a\r\nb\rc\r\n\x1Arest\n", read_mode::text);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0].text, "a\n");
  EXPECT_EQ(pieces[1].text, "bc\n");
  // Dropped carriage returns do not count against the 255 bytes of a piece.
  std::string line(254, 'x');
  std::string with_returns;
  for (char c : line) with_returns += std::string(1, c) + "\r";
  pieces = read_file_as(with_returns + "\n", read_mode::text);
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0].text, line + "\n");
}

TEST(line_reader, nul_byte_ends_the_text_but_not_the_line) {
  EXPECT_EQ(read_file_as(std::string("ab\0cd\nnext\n\0\n", 13), read_mode::raw),
            (std::vector<piece>{{"ab", 0}, {"next\n", 6}, {"", 11}}));
}

TEST(line_reader, last_line_without_line_end) {
  temp_dir dir;
  write_file(dir.file("in"), "a\nlast");
  line_reader reader;
  ASSERT_TRUE(reader.open(dir.file("in"), read_mode::raw));
  EXPECT_EQ(read_all(reader), (std::vector<piece>{{"a\n", 0}, {"last", 2}}));
  std::string_view line;
  EXPECT_EQ(reader.read_line(line), read_result::end);
  EXPECT_EQ(reader.position(), 6);
}

TEST(line_reader, empty_file_ends_at_once) {
  EXPECT_TRUE(read_file_as("", read_mode::raw).empty());
  EXPECT_TRUE(read_file_as("\x1A"
                           "a\n",
                           read_mode::text)
                  .empty());
}

// Lines of many lengths, some of them longer than one piece, over more than
// two buffer fills: every piece and its position as cut by hand.
TEST(line_reader, exact_positions_across_buffer_refills) {
  std::string bytes;
  std::vector<piece> expected;
  for (int i = 0; bytes.size() < 700 * 1024; ++i) {
    std::size_t length = static_cast<std::size_t>((i * 37) % 611);
    std::string line(length, static_cast<char>('A' + i % 26));
    if (i % 3 == 0) line += "\r";
    line += "\n";
    for (std::size_t at = 0; at < line.size(); at += line_piece_max) {
      expected.push_back(
          {line.substr(at, line_piece_max), static_cast<std::int64_t>(bytes.size() + at)});
    }
    bytes += line;
  }
  // Pieces that begin just before the end of the first and second buffers.
  bool crosses_first = false, crosses_second = false;
  for (const piece& p : expected) {
    auto end = p.position + static_cast<std::int64_t>(p.text.size());
    crosses_first |= p.position < 262144 && end > 262144;
    crosses_second |= p.position < 2 * 262144 && end > 2 * 262144;
  }
  ASSERT_TRUE(crosses_first && crosses_second);

  std::vector<piece> pieces = read_file_as(bytes, read_mode::raw);
  ASSERT_EQ(pieces.size(), expected.size());
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    ASSERT_EQ(pieces[i], expected[i]) << "piece " << i;
  }
}

TEST(line_reader, line_ending_exactly_at_the_buffer_boundary) {
  // The first 262144 bytes end with a line end; the next line starts the
  // second buffer, and one more straddles into it from before.
  std::string bytes = std::string(262143, 'a') + "\n" + "second\n";
  std::vector<piece> pieces = read_file_as(bytes, read_mode::raw);
  ASSERT_GE(pieces.size(), 2u);
  EXPECT_EQ(pieces[pieces.size() - 2].text, std::string(262143 % 255, 'a') + "\n");
  EXPECT_EQ(pieces.back(), (piece{"second\n", 262144}));
}

TEST(line_reader, seek_inside_and_outside_the_buffer) {
  temp_dir dir;
  std::string bytes = "first\nsecond\nthird\n" + std::string(400000, 'x') + "\nfar away\nlast\n";
  write_file(dir.file("in"), bytes);
  const std::int64_t far = static_cast<std::int64_t>(bytes.find("far away"));
  line_reader reader;
  ASSERT_TRUE(reader.open(dir.file("in"), read_mode::raw));
  std::string_view line;
  ASSERT_EQ(reader.read_line(line), read_result::line);
  ASSERT_EQ(reader.read_line(line), read_result::line);
  EXPECT_EQ(line, "second\n");

  ASSERT_TRUE(reader.seek(6, 1));
  EXPECT_EQ(reader.position(), 6);
  ASSERT_EQ(reader.read_line(line), read_result::line);
  EXPECT_EQ(line, "second\n");

  ASSERT_TRUE(reader.seek(far, 1));
  EXPECT_EQ(reader.position(), far);
  ASSERT_EQ(reader.read_line(line), read_result::line);
  EXPECT_EQ(line, "far away\n");
  ASSERT_EQ(reader.read_line(line), read_result::line);
  EXPECT_EQ(line, "last\n");
  EXPECT_EQ(reader.read_line(line), read_result::end);

  // Back to the start, after the end of the file was met.
  ASSERT_TRUE(reader.seek(0, 1));
  EXPECT_EQ(reader.position(), 0);
  ASSERT_EQ(reader.read_line(line), read_result::line);
  EXPECT_EQ(line, "first\n");
  ASSERT_TRUE(reader.seek(13, 1));
  ASSERT_EQ(reader.read_line(line), read_result::line);
  EXPECT_EQ(line, "third\n");
  // Into the middle of a line: reading starts right there.
  ASSERT_TRUE(reader.seek(far + 4, 1));
  ASSERT_EQ(reader.read_line(line), read_result::line);
  EXPECT_EQ(line, "away\n");
  EXPECT_EQ(reader.position(), far + 9);
}

TEST(line_reader, physical_line_numbers) {
  temp_dir dir;
  // Line 2 comes in two pieces; line 3 holds a NUL byte; line 5 has no end.
  std::string bytes = std::string("one\r\n") + std::string(300, 'x') + "\n" +
                      std::string("nul\0byte\n", 9) + "\n" + "last";
  write_file(dir.file("in"), bytes);
  line_reader reader;
  ASSERT_TRUE(reader.open(dir.file("in"), read_mode::raw));
  std::vector<std::int64_t> numbers;
  std::string_view line;
  while (reader.read_line(line) == read_result::line) numbers.push_back(reader.line_number());
  EXPECT_EQ(numbers, (std::vector<std::int64_t>{1, 2, 2, 3, 4, 5}));

  // After a seek, lines count on from the number given for the offset.
  ASSERT_TRUE(reader.seek(5, 2));
  ASSERT_EQ(reader.read_line(line), read_result::line);
  EXPECT_EQ(reader.line_number(), 2);
  ASSERT_TRUE(reader.seek(static_cast<std::int64_t>(bytes.size()) - 4, 40));
  ASSERT_EQ(reader.read_line(line), read_result::line);
  EXPECT_EQ(line, "last");
  EXPECT_EQ(reader.line_number(), 40);

  // Text mode: dropped carriage returns change nothing.
  write_file(dir.file("text"), "a\r\n\r\nb\n");
  ASSERT_TRUE(reader.open(dir.file("text"), read_mode::text));
  numbers.clear();
  while (reader.read_line(line) == read_result::line) numbers.push_back(reader.line_number());
  EXPECT_EQ(numbers, (std::vector<std::int64_t>{1, 2, 3}));
}

TEST(line_reader, missing_file_does_not_open) {
  temp_dir dir;
  line_reader reader;
  errno = 0;
  EXPECT_FALSE(reader.open(dir.file("absent"), read_mode::raw));
  EXPECT_EQ(errno, ENOENT);
}

TEST(line_reader, directory_opens_but_reading_fails) {
  temp_dir dir;
  line_reader reader;
  ASSERT_TRUE(reader.open(dir.path().string(), read_mode::raw));
  std::string_view line;
  EXPECT_EQ(reader.read_line(line), read_result::failure);
  EXPECT_EQ(reader.error_number(), EISDIR);
  EXPECT_EQ(reader.read_line(line), read_result::failure);
}

TEST(line_reader, pipe_has_no_positions) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  ASSERT_EQ(::write(ends[1], "a\nb", 3), 3);
  line_reader reader;
  bool opened = reader.open("/proc/self/fd/" + std::to_string(ends[0]), read_mode::raw);
  ::close(ends[0]);
  ::close(ends[1]);
  ASSERT_TRUE(opened);
  EXPECT_FALSE(reader.positions_available());
  EXPECT_EQ(reader.error_number(), ESPIPE);
  // Lines can still be read.
  EXPECT_EQ(read_all(reader), (std::vector<piece>{{"a\n", 0}, {"b", 2}}));
}

TEST(line_reader, regular_file_has_positions) {
  temp_dir dir;
  write_file(dir.file("in"), "a\n");
  line_reader reader;
  ASSERT_TRUE(reader.open(dir.file("in"), read_mode::raw));
  EXPECT_TRUE(reader.positions_available());
}

}  // namespace
}  // namespace virlo
