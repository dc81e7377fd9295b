#include "ipf/ipf_escape.h"

#include <gtest/gtest.h>

#include "base/errors.h"

namespace virlo {
namespace {

std::string escaped(std::string text, int limit = 1000) {
  ipf_escape(text, limit);
  return text;
}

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

TEST(ipf_escape, empty_text_needs_no_room) {
  EXPECT_EQ(escaped("", 0), "");
  EXPECT_EQ(escaped("", 1), "");
}

TEST(ipf_escape, result_must_be_shorter_than_the_limit) {
  EXPECT_EQ(escaped(std::string(256, 'a'), 257).size(), 256u);
  EXPECT_EQ(escape_error(std::string(257, 'a'), 257), 26);
  std::string colons(100, ':');
  EXPECT_EQ(escaped(colons, 701).size(), 700u);
  EXPECT_EQ(escape_error(colons, 700), 26);
  EXPECT_EQ(escape_error(std::string(36, '&') + "abcdefghijklmnopqrstuvwx", 200), 26);
}

TEST(ipf_escape_into, reuses_the_output) {
  std::string out = "old text";
  ipf_escape_into("a&b", 257, out);
  EXPECT_EQ(out, "a&amp.b");
  ipf_escape_into("", 257, out);
  EXPECT_EQ(out, "");
}

}  // namespace
}  // namespace virlo
