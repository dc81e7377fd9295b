/*
 * Feeds byte strings in several encodings to wide_encoding_of, which answers with an encoding name
 * or, for text it does not take as wide, an empty string. The samples come from wide_form, with or
 * without a byte order mark. The second test passes an opened list to refuse_wide_text, which
 * throws a run_error naming a fitting iconv command, and then checks that the list can still be
 * read from its start.
 */
#include "io/wide_text.h"

#include <gtest/gtest.h>

#include <string>

#include "support/test_support.h"

namespace virlo {
namespace {

// `text` (code points) in `width` bytes a character, least significant byte
// first or last.
std::string wide_form(std::u32string_view text, std::size_t width, bool little_end) {
  std::string bytes;
  for (char32_t c : text) {
    for (std::size_t i = 0; i < width; ++i) {
      // For U+2500 in two bytes the shifts are 0 then 8 with the little end first, giving 00 25,
      // and 8 then 0 otherwise, giving 25 00. Width 2 makes no surrogate pairs, so it suits only
      // characters up to U+FFFF.
      const std::size_t shift = 8 * (little_end ? i : width - 1 - i);
      bytes += static_cast<char>((c >> shift) & 0xFF);
    }
  }
  return bytes;
}

const std::u32string_view wide_list =
    U"Files of the Harbour Light BBS\r\n"
    U"==== Area: Archivers\r\n"
    U"PKZIP.EXE     23456 01-03-95  Packs files\r\n";

TEST(wide_encoding_of, tells_utf16_and_utf32_by_their_mark_or_their_nul_bytes) {
  std::u32string framed;
  // These 120 frame characters put their NUL in the other byte of the pair than letters do; the 20
  // copies of the list that follow, 1940 characters, outweigh them.
  for (int line = 0; line < 3; ++line) framed += std::u32string(40, U'\u2500') + U"\r\n";
  for (int line = 0; line < 20; ++line) framed += wide_list;
  using namespace std::string_literals;
  // The s suffix keeps the whole literal; without it the string would end at the first NUL, after
  // "Head".
  const std::string eight_bit =
      "Head\0 hidden\r\n== Area: Tools\0 Hidden\r\nONE.ZIP        1 First\0 hidden\r\n"s;
  struct {
    const char* what;
    std::string bytes;
    // After a mark the name carries no LE or BE, since the mark itself tells the byte order. The
    // UTF-32 LE mark FF FE 00 00 opens with the UTF-16 LE mark FF FE, so the longer one must not
    // be taken for the shorter.
    std::string_view encoding;
  } cases[] = {
      {"UTF-16 LE after a mark", "\xFF\xFE" + wide_form(wide_list, 2, true), "UTF-16"},
      {"UTF-16 BE after a mark", "\xFE\xFF" + wide_form(wide_list, 2, false), "UTF-16"},
      {"UTF-32 LE after a mark", "\xFF\xFE\0\0"s + wide_form(wide_list, 4, true), "UTF-32"},
      {"UTF-32 BE after a mark", "\0\0\xFE\xFF"s + wide_form(wide_list, 4, false), "UTF-32"},
      {"UTF-16 LE", wide_form(wide_list, 2, true), "UTF-16LE"},
      {"UTF-16 BE", wide_form(wide_list, 2, false), "UTF-16BE"},
      {"UTF-32 LE", wide_form(wide_list, 4, true), "UTF-32LE"},
      {"UTF-32 BE", wide_form(wide_list, 4, false), "UTF-32BE"},
      // U+2500 has a NUL byte where letters have theirs.
      {"UTF-16 LE that opens with frame lines", wide_form(framed, 2, true), "UTF-16LE"},
      {"UTF-16 LE of two characters", wide_form(U"AB", 2, true), "UTF-16LE"},
      {"UTF-16 LE of one character", wide_form(U"A", 2, true), ""},
      {"8-bit text with a few NUL bytes", eight_bit, ""},
      {"8-bit text of code page 437", "\xC9\xCD\xCD\xCD Area: Tools\r\n\xBA F\x81r OS/2 \xBA\r\n",
       ""},
      {"UTF-8 after its mark",
       "\xEF\xBB\xBF"
       "Files\r\n",
       ""},
      {"NUL bytes only", std::string(64, '\0'), ""},
      {"nothing", "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(wide_encoding_of(c.bytes), c.encoding) << c.what;
}

TEST(refuse_wide_text, names_the_form_and_the_command_that_converts_the_list) {
  testing::temp_dir dir;
  struct {
    std::string bytes;
    std::int32_t code_page;
    std::string message;  // empty: no error
  } cases[] = {
      {"\xFF\xFE" + wide_form(wide_list, 2, true), 437,
       "the list is UTF-16; convert it, for example with `iconv -f UTF-16 -t CP437`"},
      {wide_form(wide_list, 2, false), 850,
       "the list is UTF-16; convert it, for example with `iconv -f UTF-16BE -t CP850`"},
      {wide_form(wide_list, 4, true), 28591,
       "the list is UTF-32; convert it, for example with `iconv -f UTF-32LE -t ISO-8859-1`"},
      {"==== Area: Archivers\r\n", 437, ""},
  };
  for (const auto& c : cases) {
    testing::write_file(dir.file("files.txt"), c.bytes);
    file_list list;
    ASSERT_TRUE(list.open(dir.file("files.txt")));
    try {
      refuse_wide_text(list, c.code_page);
      // Reached when nothing was thrown, which is right only for a case without a message.
      EXPECT_EQ(c.message, "");
    } catch (const run_error& error) {
      EXPECT_EQ(error.code, 19);
      EXPECT_EQ(error.message, c.message);
    }
    // Looking did not move the reading: the first line is read whole (up to
    // its line end, or a NUL byte).
    std::string_view line;
    ASSERT_TRUE(list.read(line, error_code::scan_read_failed));
    const std::size_t end = c.bytes.find_first_of(std::string_view("\n\0", 2));
    // A line that stops at a NUL leaves it out, while a line feed is kept. The marked UTF-16 LE
    // list begins FF FE 46 00 and so yields three bytes; the big-endian one begins with 00 and
    // yields an empty line.
    EXPECT_EQ(line, c.bytes.substr(0, c.bytes[end] == '\n' ? end + 1 : end));
  }
}

}  // namespace
}  // namespace virlo
