/*
 * Checks the escaping of document text in its four forms: in place, into a given string, with a
 * reused buffer, and straight into a file. The small tests fix single results and the length limit
 * by hand. The large one compares each form with a slow character-by-character model,
 * escaped_by_hand, over many lengths and positions. For file output the model's result also goes
 * through with_cr_lf, since line feeds reach the file as CR LF.
 */
#include "ipf/ipf_escape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/errors.h"
#include "support/test_support.h"

namespace virlo {
namespace {

std::string escaped(std::string text, int limit = 1000) {
  ipf_escape(text, limit);
  return text;
}

// Gives the code of the error thrown, or 0 when the text fits, so a missing error shows up as a
// mismatch with 26.
int escape_error(std::string text, int limit) {
  try {
    ipf_escape(text, limit);
  } catch (const run_error& error) {
    EXPECT_EQ(error.message, "too many symbols in description");
    return error.code;
  }
  return 0;
}

TEST(ipf_escape, replaces_markup_characters) {
  // A period counts only at the start of the text or right after a line feed, so "1.2" stays and
  // ".." changes just its first. Symbols already in the input get no special treatment: "&amp."
  // has its "&" escaped again.
  struct {
    std::string text, escaped;
  } cases[] = {
      {"a:b&c", "a&colon.b&amp.c"},
      {".profile", "&per.profile"},
      {"1.2", "1.2"},
      {"x\n.y", "x\n&per.y"},
      {".", "&per."},
      {"..", "&per.."},
      {"&amp.", "&amp.amp."},
      {"\xE4:\xFC", "\xE4&colon.\xFC"},
  };
  for (auto& c : cases) EXPECT_EQ(escaped(c.text), c.escaped) << "for '" << c.text << "'";
}

// The one exception to the rule that the result is shorter than the limit: length 0 passes even
// with limit 0.
TEST(ipf_escape, empty_text_needs_no_room) {
  EXPECT_EQ(escaped("", 0), "");
  EXPECT_EQ(escaped("", 1), "");
}

TEST(ipf_escape, result_must_be_shorter_than_the_limit) {
  EXPECT_EQ(escaped(std::string(256, 'a'), 257).size(), 256u);
  EXPECT_EQ(escape_error(std::string(257, 'a'), 257), 26);
  std::string colons(100, ':');
  // Each colon grows to the 7 characters of "&colon.", so 100 of them make 700: limit 701 holds
  // them, limit 700 does not.
  EXPECT_EQ(escaped(colons, 701).size(), 700u);
  EXPECT_EQ(escape_error(colons, 700), 26);
  // Only 60 characters go in, but 36 * 5 + 24 = 204 come out. The symbols alone, 180, still fit;
  // the plain tail passes the limit.
  EXPECT_EQ(escape_error(std::string(36, '&') + "abcdefghijklmnopqrstuvwx", 200), 26);
}

TEST(ipf_escape_into, reuses_the_output) {
  std::string out = "old text";
  ipf_escape_into("a&b", 257, out);
  EXPECT_EQ(out, "a&amp.b");
  ipf_escape_into("", 257, out);
  EXPECT_EQ(out, "");
}

// The escaping done character by character, as the rule says it.
std::string escaped_by_hand(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == ':') {
      out += "&colon.";
    } else if (c == '&') {
      out += "&amp.";
    } else if (c == '.' && (i == 0 || text[i - 1] == '\n')) {
      out += "&per.";
    } else {
      out += c;
    }
  }
  return out;
}

std::string with_cr_lf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// Every form of escaping, with the marked characters at every place of the
// blocks in which the text is looked at, and at its end.
TEST(ipf_escape, every_form_agrees_wherever_the_characters_stand) {
  const std::string kinds[] = {":", "&", "\n", ".", "\n.", "&:", "\n\n.", "\xFF"};
  std::vector<char> space;
  std::string into;
  testing::temp_dir dir;
  for (std::size_t length = 1; length <= 50; ++length) {
    for (std::size_t at = 0; at < length; ++at) {
      for (const std::string& kind : kinds) {
        std::string text(length, 'w');
        // The kind is cut at the end of the text so that the length stays as set: "\n\n." at place
        // 4 of 5 leaves one line feed.
        text.replace(at, std::min(kind.size(), length - at), kind.substr(0, length - at));
        const std::string expected = escaped_by_hand(text);
        ipf_escape_into(text, 1000, into);
        ASSERT_EQ(into, expected) << length << " " << at << " " << kind;
        // Starts as true, so a call that leaves the flag untouched fails for texts without a line
        // feed.
        bool holds_line_feed = true;
        ASSERT_EQ(ipf_escape_reusing(text, 1000, space, holds_line_feed), expected)
            << length << " " << at;
        ASSERT_EQ(holds_line_feed, text.find('\n') != std::string::npos);
        ASSERT_EQ(escaped(text), expected);
      }
    }
  }
  // Straight into a file: line feeds as CR LF, tags around the text.
  std::string all;
  {
    output_file file;
    ASSERT_TRUE(file.create(dir.file("out")));
    for (std::size_t length = 1; length <= 40; ++length) {
      for (const std::string& kind : kinds) {
        std::string text(length, 'v');
        text.replace(length / 2, std::min(kind.size(), length - length / 2), kind);
        // The whole kind was inserted above, so a long one can make the text longer; this cuts it
        // back to the length under test.
        text.resize(length);
        write_escaped(file, "\n:dt.", text, 1000, "\n:dd.");
        all += with_cr_lf("\n:dt." + escaped_by_hand(text) + "\n:dd.");
      }
    }
    file.close();
  }
  EXPECT_EQ(testing::read_file(dir.file("out")), all);
}

TEST(write_escaped, limit_counts_a_line_feed_once_and_writes_nothing_over_it) {
  testing::temp_dir dir;
  output_file file;
  ASSERT_TRUE(file.create(dir.file("out")));
  // 255 characters with two line feeds: under the limit of 257 once each
  // line feed counts as one character, though CR LF makes 257 bytes.
  std::string text =
      std::string(100, 'a') + "\n" + std::string(100, 'b') + "\n" + std::string(53, 'c');
  write_escaped(file, "", text, 257);
  try {
    // The two extra characters make 257, no longer below the limit. The final comparison also
    // proves that the opening tag was not written before the error.
    write_escaped(file, "\n:dt.", text + "dd", 257, "\n:dd.");
    ADD_FAILURE() << "no error 26";
  } catch (const run_error& error) {
    EXPECT_EQ(error.code, 26);
  }
  file.close();
  EXPECT_EQ(testing::read_file(dir.file("out")), with_cr_lf(text));
}

}  // namespace
}  // namespace virlo
