#include "io/line_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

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

// The pieces of `bytes` as the reader must cut them, cut here by hand: up to
// and with a line feed, at most 255 bytes, the text ending at a NUL byte; with
// the physical line of each and its first byte as read.
struct cut_piece {
  piece text;
  std::int64_t line;
  char first;
};

std::vector<cut_piece> cut_by_hand(const std::string& bytes) {
  std::vector<cut_piece> pieces;
  std::int64_t line = 1;
  for (std::size_t at = 0; at < bytes.size();) {
    std::size_t window = std::min(line_piece_max, bytes.size() - at);
    std::size_t newline = bytes.find('\n', at);
    std::size_t length =
        newline != std::string::npos && newline < at + window ? newline - at + 1 : window;
    std::string raw = bytes.substr(at, length);
    pieces.push_back(
        {{raw.substr(0, raw.find('\0')), static_cast<std::int64_t>(at)}, line, raw[0]});
    if (raw.back() == '\n') ++line;
    at += length;
  }
  return pieces;
}

std::vector<piece> texts_of(const std::vector<cut_piece>& pieces) {
  std::vector<piece> texts;
  for (const cut_piece& p : pieces) texts.push_back(p.text);
  return texts;
}

TEST(line_reader, line_ends_and_nul_bytes_at_every_place_of_a_block) {
  std::string bytes;
  for (std::size_t length = 0; length <= 80; ++length) {
    for (std::size_t nul = 0; nul <= length; nul += 7) {
      std::string line(length, 'a' + static_cast<char>(length % 26));
      if (nul < length) line[nul] = '\0';
      bytes += line + (length % 2 ? "\r\n" : "\n");
    }
  }
  // A NUL byte in a long line, before and after its first 255 bytes.
  bytes += std::string(100, 'n') + '\0' + std::string(300, 'n') + '\0' + "tail\n";
  bytes += "no line end";
  std::vector<piece> expected = texts_of(cut_by_hand(bytes));
  EXPECT_EQ(read_file_as(bytes, read_mode::raw), expected);
}

TEST(line_reader, cr_lf_split_by_the_buffer_boundary) {
  // The CR is the last byte of the first buffer, the LF the first of the
  // next; another line ends with its NUL byte there.
  std::string bytes;
  while (bytes.size() < 262144 - 100) bytes += std::string(99, 'x') + "\n";
  bytes += std::string(262143 - bytes.size(), 'y') + "\r\nnext\n";
  ASSERT_EQ(bytes[262143], '\r');
  bytes += std::string(262144 - 5, 'z') + '\0' + "\n";
  EXPECT_EQ(read_file_as(bytes, read_mode::raw), texts_of(cut_by_hand(bytes)));
}

// A list of every kind of line for passing over lines: short and long ones,
// lines that begin with the two bytes, or with them after a NUL byte or in
// the second piece of a long line, over several buffers.
std::string lines_to_pass() {
  std::string bytes;
  std::uint32_t seed = 7;
  auto next = [&seed](std::uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  while (bytes.size() < 700 * 1024) {
    switch (next(12)) {
      case 0:
        bytes += "====== header " + std::to_string(bytes.size()) + "\r\n";
        break;
      case 1:
        bytes += "-- trailer\n";
        break;
      case 2: {
        // 254 to 256 bytes and far longer, some with '=' where a piece begins.
        std::size_t length = std::size_t{254} + next(4) * (next(2) ? 1 : 150);
        std::string line(length, 'L');
        if (length > 255 && next(2)) line[255] = '=';
        bytes += line + "\n";
        break;
      }
      case 3:
        bytes += std::string("\0=not a header\n", 16);
        break;
      case 4:
        bytes += "\n";
        break;
      default: {
        std::string line(next(130), 'a' + static_cast<char>(next(26)));
        if (!line.empty() && next(8) == 0)
          line[next(static_cast<std::uint32_t>(line.size()))] = '=';
        bytes += line + "\n";
        break;
      }
    }
  }
  return bytes + "=last line without an end";
}

TEST(line_reader, passes_over_lines_up_to_those_that_begin_with_a_byte) {
  const std::string bytes = lines_to_pass();
  const std::vector<cut_piece> expected = cut_by_hand(bytes);
  temp_dir dir;
  write_file(dir.file("in"), bytes);
  line_reader reader;
  ASSERT_TRUE(reader.open(dir.file("in"), read_mode::raw));
  std::size_t next = 0;
  std::int64_t passed_in_all = 0;
  for (;;) {
    const std::int64_t passed = reader.pass_lines_before('=', '-');
    ASSERT_GE(passed, 0);
    for (std::size_t i = next; i < next + static_cast<std::size_t>(passed); ++i) {
      ASSERT_LT(i, expected.size());
      ASSERT_TRUE(expected[i].first != '=' && expected[i].first != '-')
          << "passed over " << expected[i].text;
    }
    next += static_cast<std::size_t>(passed);
    passed_in_all += passed;
    if (passed > 0) {
      ASSERT_EQ(reader.line_number(), expected[next - 1].line);
    }
    const std::int64_t position = reader.position();
    std::string_view line;
    if (reader.read_line(line) != read_result::line) break;
    ASSERT_LT(next, expected.size());
    ASSERT_EQ((piece{std::string(line), position}), expected[next].text);
    ASSERT_EQ(reader.line_number(), expected[next].line) << expected[next].text;
    ++next;
  }
  EXPECT_EQ(next, expected.size());
  EXPECT_GT(passed_in_all, static_cast<std::int64_t>(expected.size() / 2));
}

TEST(line_reader, passes_over_nothing_at_the_start_or_before_a_wanted_line) {
  temp_dir dir;
  std::string bytes = "first\n" + std::string(200, '-') + "\n" + std::string(300, 'a') + "\n";
  write_file(dir.file("in"), bytes);
  line_reader reader;
  ASSERT_TRUE(reader.open(dir.file("in"), read_mode::raw));
  EXPECT_EQ(reader.pass_lines_before('x', 'y'), 0);  // nothing read yet
  std::string_view line;
  ASSERT_EQ(reader.read_line(line), read_result::line);
  EXPECT_EQ(reader.pass_lines_before('-', '-'), 0);  // the next line begins with '-'
  ASSERT_EQ(reader.read_line(line), read_result::line);
  EXPECT_EQ(reader.pass_lines_before('-', '-'), 0);  // a long line, then the end
  EXPECT_EQ(reader.position(), 207);
}

// "line 1" to "line COUNT", one to a line, and where each begins.
std::string numbered_lines(int count, std::vector<std::int64_t>& offsets) {
  std::string bytes;
  for (int i = 1; i <= count; ++i) {
    offsets.push_back(static_cast<std::int64_t>(bytes.size()));
    bytes += "line " + std::to_string(i) + "\n";
  }
  return bytes;
}

TEST(line_reader, passes_over_lines_after_a_seek_into_the_buffer) {
  temp_dir dir;
  std::vector<std::int64_t> offsets;
  std::string bytes = numbered_lines(100, offsets);
  bytes += "=stop\n" + std::string(300, 'x') + "\n";
  write_file(dir.file("in"), bytes);
  line_reader reader;
  ASSERT_TRUE(reader.open(dir.file("in"), read_mode::raw));
  std::string_view line;
  ASSERT_EQ(reader.read_line(line), read_result::line);
  ASSERT_TRUE(reader.seek(offsets[49], 50));
  ASSERT_EQ(reader.read_line(line), read_result::line);
  EXPECT_EQ(line, "line 50\n");
  EXPECT_EQ(reader.pass_lines_before('=', '='), 50);
  EXPECT_EQ(reader.line_number(), 100);
  for (std::string_view skipped; reader.position() < offsets.back() + 9;) {
    ASSERT_EQ(reader.read_line(skipped), read_result::line);
  }
  ASSERT_EQ(reader.read_line(line), read_result::line);
  EXPECT_EQ(line, "=stop\n");
  EXPECT_EQ(reader.line_number(), 101);
}

TEST(line_reader, a_seek_that_names_how_far_it_reads_reads_the_same_lines) {
  temp_dir dir;
  std::string bytes;
  for (int i = 0; bytes.size() < 600 * 1024; ++i) {
    bytes += std::string(static_cast<std::size_t>(i % 97), 'q') + "\r\n";
  }
  write_file(dir.file("in"), bytes);
  const std::int64_t offset = 400 * 1024 - 7;  // not a line start: a piece from there
  std::vector<piece> expected = texts_of(cut_by_hand(bytes.substr(offset)));
  for (piece& p : expected) p.position += offset;
  for (std::int64_t wanted : {0, 1, 100, 4096, 150000, 1 << 30}) {
    line_reader reader;
    ASSERT_TRUE(reader.open(dir.file("in"), read_mode::raw));
    ASSERT_TRUE(reader.seek(offset, 1, wanted));
    EXPECT_EQ(read_all(reader), expected) << wanted;
  }
}

}  // namespace
}  // namespace virlo
