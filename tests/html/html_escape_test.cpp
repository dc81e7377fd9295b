/*
 * Checks how the bytes of a text become HTML and parts of a URL. Expected HTML is spelled out in
 * UTF-8 bytes, and page_437 or page_1252 decides what a byte above 0x7F turns into. The HTML
 * functions add the bytes they could not convert to a counter that the caller owns and must set
 * first.
 */
#include "html/html_escape.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace virlo {
namespace {

const code_page& page_437() {
  static const code_page page = *code_page::load(437);
  return page;
}

const code_page& page_1252() {
  static const code_page page = *code_page::load(1252);
  return page;
}

TEST(html_escaped, mark_up_and_control_characters) {
  struct {
    std::string_view text;
    std::string_view html;
  } cases[] = {
      {"", ""},
      {"plain text, 'single' quotes", "plain text, 'single' quotes"},
      {"a&b", "a&amp;b"},
      {"&amp;", "&amp;amp;"},
      {"<script>x</script>", "&lt;script&gt;x&lt;/script&gt;"},
      {"\"q\"", "&quot;q&quot;"},
      {"a\tb", "a\tb"},                             // a tab stays
      {std::string_view("\0", 1), "\xE2\x90\x80"},  // SYMBOL FOR NULL
      {"\x01", "\xE2\x90\x81"},
      {"x\x1Ay", "x\xE2\x90\x9Ay"},          // SYMBOL FOR SUBSTITUTE
      {"\r\n", "\xE2\x90\x8D\xE2\x90\x8A"},  // never a line end
      {"\x1B[0m", "\xE2\x90\x9B[0m"},
      {"del\x7F", "del\xE2\x90\xA1"},                            // SYMBOL FOR DELETE
      {"\xC9\xCD\xBB", "\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97"},  // 437 box drawing
      {"&\"\x80<", "&amp;&quot;\xC3\x87&lt;"},
  };
  for (const auto& c : cases) {
    // A control character such as 0x1A becomes a visible picture, U+2400 + 0x1A = U+241A, and does
    // not count as replaced. Text that is already escaped is escaped again.
    std::size_t replaced = 0;
    EXPECT_EQ(html_escaped(c.text, text_source{page_437()}, replaced), c.html) << c.text;
    EXPECT_EQ(replaced, 0u) << c.text;
  }
}

TEST(html_escaped, counts_each_byte_that_does_not_convert) {
  // Starts at 1 to show that the count is added to, not reset: 0x81 and 0x8D do not convert, so 1
  // + 2 = 3.
  std::size_t replaced = 1;
  EXPECT_EQ(html_escaped("\x81<\x8D\x80", text_source{page_1252()}, replaced),
            "\xEF\xBF\xBD&lt;\xEF\xBF\xBD\xE2\x82\xAC");
  EXPECT_EQ(replaced, 3u);
}

TEST(given_text_source, utf8_text_stays_and_other_text_is_read_in_the_code_page) {
  std::size_t replaced = 0;
  const std::string_view utf8 = "Caf\xC3\xA9 & \xE2\x82\xAC";
  EXPECT_EQ(html_escaped(utf8, given_text_source(utf8, page_437()), replaced),
            "Caf\xC3\xA9 &amp; \xE2\x82\xAC");
  // E9 followed by a blank is not valid UTF-8, so these bytes are read in code page 1252.
  const std::string_view latin = "Caf\xE9 \x81";
  EXPECT_EQ(html_escaped(latin, given_text_source(latin, page_1252()), replaced),
            "Caf\xC3\xA9 \xEF\xBF\xBD");
  EXPECT_EQ(replaced, 1u);
}

// A text that grows past the output buffer once escaped still arrives whole.
TEST(write_html_text, writes_a_text_larger_than_the_output_buffer) {
  testing::temp_dir dir;
  const std::string text = "x" + std::string(100000, '"') + "\xB0";
  std::size_t replaced = 0;
  {
    output_file file;
    ASSERT_TRUE(file.create(dir.file("out")));
    write_out(file, "<p>");
    // The result counts bytes after escaping: six for each quote and three for the shade
    // character.
    EXPECT_EQ(write_html_text(file, text, text_source{page_437()}, replaced), 1 + 600000 + 3u);
    write_out(file, "</p>\n");
    file.close();
  }
  std::string expected = "<p>x";
  for (int i = 0; i < 100000; ++i) expected += "&quot;";
  expected += "\xE2\x96\x91</p>\r\n";
  EXPECT_TRUE(testing::read_file(dir.file("out")) == expected);
}

TEST(url_escaped, keeps_only_unreserved_bytes) {
  EXPECT_EQ(url_escaped("files-01.html"), "files-01.html");
  EXPECT_EQ(url_escaped("my list#1&x?.html"), "my%20list%231%26x%3F.html");
  // Bytes are escaped as they are, without a code page: E9 becomes %E9, not its two UTF-8 bytes.
  EXPECT_EQ(url_escaped("\"<caf\xE9>%"), "%22%3Ccaf%E9%3E%25");
}

}  // namespace
}  // namespace virlo
