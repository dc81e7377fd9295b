#include "io/code_page.h"

#include <gtest/gtest.h>
#include <iconv.h>

namespace virlo {
namespace {

code_page loaded(std::int32_t number) {
  std::optional<code_page> page = code_page::load(number);
  if (!page) throw std::runtime_error("code page " + std::to_string(number) + " did not load");
  return *page;
}

TEST(code_page, every_known_page_loads_and_reads_ascii_as_itself) {
  for (std::int32_t number : known_code_pages()) {
    std::optional<code_page> page = code_page::load(number);
    ASSERT_TRUE(page) << number;
    EXPECT_EQ(page->number(), number);
    // Control characters too: they are ASCII, what to show for them is the
    // business of the writer.
    for (int byte = 0; byte < 128; ++byte) {
      EXPECT_EQ(page->utf8(static_cast<unsigned char>(byte)),
                std::string(1, static_cast<char>(byte)))
          << number << " " << byte;
    }
  }
}

TEST(code_page, unknown_numbers_do_not_load) {
  for (std::int32_t number : {0, -437, 1, 65001, 1200, 20127, 437000}) {
    EXPECT_FALSE(code_page::load(number)) << number;
  }
}

TEST(code_page, bytes_above_127_become_their_characters) {
  struct {
    std::int32_t page;
    unsigned char byte;
    std::string_view utf8;  // empty: the byte does not convert
  } cases[] = {
      {437, 0x80, "\xC3\x87"},       // C WITH CEDILLA
      {437, 0xB0, "\xE2\x96\x91"},   // LIGHT SHADE
      {437, 0xC9, "\xE2\x95\x94"},   // BOX DRAWINGS DOUBLE DOWN AND RIGHT
      {437, 0xE1, "\xC3\x9F"},       // SHARP S
      {437, 0xFF, "\xC2\xA0"},       // NO-BREAK SPACE
      {850, 0x9B, "\xC3\xB8"},       // o WITH STROKE (437 has a cent sign there)
      {850, 0xD5, "\xC4\xB1"},       // DOTLESS I
      {866, 0x80, "\xD0\x90"},       // CYRILLIC A
      {1252, 0x80, "\xE2\x82\xAC"},  // EURO SIGN
      {1252, 0xE9, "\xC3\xA9"},      // e WITH ACUTE
      {1252, 0x81, ""},              // unassigned in 1252
      {1252, 0x9D, ""},
      {819, 0xE9, "\xC3\xA9"},
      {28591, 0xFC, "\xC3\xBC"},
      {28591, 0x85, ""},  // a C1 control character, no text
      {819, 0x9F, ""},
      {857, 0xD5, ""},  // unassigned in 857
  };
  for (const auto& c : cases) {
    code_page page = loaded(c.page);
    EXPECT_EQ(page.utf8(c.byte), c.utf8) << c.page << " " << int{c.byte};
    EXPECT_EQ(page.converts(c.byte), !c.utf8.empty()) << c.page << " " << int{c.byte};
  }
}

TEST(code_page, finds_and_counts_the_bytes_that_do_not_convert) {
  code_page page = loaded(1252);
  const std::string_view text =
      "\x81"
      "ab\x8D\xE9\x81";
  EXPECT_EQ(page.unconvertible_count(text), 3u);
  EXPECT_EQ(page.unconvertible_offsets(text), (std::vector<std::size_t>{0, 3, 5}));
  EXPECT_EQ(page.unconvertible_count("plain \xE9t\xE9"), 0u);
  EXPECT_TRUE(page.unconvertible_offsets("").empty());
  // In 437 every byte has a character.
  std::string all;
  for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
  EXPECT_EQ(loaded(437).unconvertible_count(all), 0u);
  EXPECT_EQ(loaded(1252).unconvertible_count(all), 5u);
  EXPECT_EQ(loaded(819).unconvertible_count(all), 32u);
}

TEST(code_page, appends_utf8_with_a_replacement_for_each_byte_that_does_not_convert) {
  std::string out = "x";
  EXPECT_EQ(loaded(1252).append_utf8("\x80 \x81\x81 caf\xE9", out), 2u);
  EXPECT_EQ(out, "x\xE2\x82\xAC \xEF\xBF\xBD\xEF\xBF\xBD caf\xC3\xA9");
}

TEST(code_page, known_pages_are_listed_in_order) {
  EXPECT_EQ(known_code_pages_text(),
            "437, 819, 850, 852, 857, 858, 860, 861, 863, 865, 866, 1250, 1251, 1252, 28591");
}

TEST(code_page, reads_utf8_back_into_its_own_bytes) {
  // Every character a code page has comes back as its byte.
  for (std::int32_t number : known_code_pages()) {
    const code_page page = loaded(number);
    for (int byte = 0; byte < 256; ++byte) {
      const auto b = static_cast<unsigned char>(byte);
      if (!page.converts(b)) continue;
      EXPECT_EQ(page.from_utf8(page.utf8(b)), std::string(1, static_cast<char>(b)))
          << number << " " << byte;
    }
  }
  struct {
    std::int32_t page;
    std::string_view utf8;
    std::optional<std::string_view> bytes;  // nothing: no such text in the code page
  } cases[] = {
      {437, "\xE2\x95\x94\xE2\x95\x90 f\xC3\xBCr OS/2", "\xC9\xCD f\x81r OS/2"},
      {437, "plain", "plain"},
      {437, "", ""},
      {850, "\xC3\x98re", "\x9Dre"},  // O WITH STROKE, which 437 lacks
      {437, "\xC3\x98re", std::nullopt},
      {437, "\xE2\x82\xAC", std::nullopt},  // EURO SIGN
      {1252, "\xE2\x82\xAC", "\x80"},
      {437, "\xC9\xCD", std::nullopt},  // the bytes of 437 themselves: no UTF-8
      {437, "\xE2\x95", std::nullopt},  // a character cut short
  };
  for (const auto& c : cases) {
    const std::optional<std::string> bytes = loaded(c.page).from_utf8(c.utf8);
    EXPECT_EQ(bytes.has_value(), c.bytes.has_value()) << c.page << " " << c.utf8;
    if (bytes && c.bytes) {
      EXPECT_EQ(*bytes, *c.bytes) << c.page << " " << c.utf8;
    }
  }
}

TEST(code_page, iconv_knows_each_page_by_the_name_given_for_it) {
  EXPECT_EQ(iconv_name_of(437), "CP437");
  EXPECT_EQ(iconv_name_of(1252), "CP1252");
  EXPECT_EQ(iconv_name_of(819), "ISO-8859-1");
  EXPECT_EQ(iconv_name_of(28591), "ISO-8859-1");
  for (std::int32_t number : known_code_pages()) {
    iconv_t converter = ::iconv_open(iconv_name_of(number).c_str(), "UTF-16");
    EXPECT_NE(converter, reinterpret_cast<iconv_t>(-1)) << iconv_name_of(number);
    if (converter != reinterpret_cast<iconv_t>(-1)) ::iconv_close(converter);
  }
}

TEST(is_utf8_text, takes_well_formed_text_without_c1_controls) {
  struct {
    std::string_view text;
    bool utf8;
  } cases[] = {
      {"", true},
      {"plain ASCII, \x01 controls and \x7F too", true},
      {"Caf\xC3\xA9", true},
      {"\xE2\x82\xAC \xF0\x9F\x92\xBE", true},
      {"Caf\xE9", false},  // a byte of an 8-bit code page
      {"\xC3", false},     // cut short
      {"\xE2\x82", false},
      {"\x80", false},      // a continuation byte alone
      {"\xC0\xAF", false},  // overlong
      {"\xE0\x80\xAF", false},
      {"\xED\xA0\x80", false},          // a surrogate
      {"\xF4\x90\x80\x80", false},      // above U+10FFFF
      {"\xC2\x85", false},              // C1 control NEXT LINE
      {"\xC2\xA0", true},               // NO-BREAK SPACE, just past them
      {"\xF8\x88\x80\x80\x80", false},  // five bytes
  };
  for (const auto& c : cases) EXPECT_EQ(is_utf8_text(c.text), c.utf8) << c.text;
}

}  // namespace
}  // namespace virlo
