/*
 * Checks how an escaped description is cut into pieces of at most 253 characters, and where each
 * cut falls. The helper fold writes a text through fold_description and, if it has no line feed,
 * through fold_plain_description too, and demands equal bytes and line counts. Expected documents
 * are put together by pieces_of from a list of piece lengths. The function piece_length, which
 * finds a single cut, is compared with a plain search over many generated texts.
 */
#include "ipf/fold_description.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "support/test_support.h"

namespace virlo {
namespace {

struct folded {
  std::string written;  // as the document holds it, CR LF line ends
  std::int32_t lines = 0;
};

// Folds `escaped` into a document; a text without line feeds also through
// the path for such texts, which must write the same.
folded fold(const std::string& escaped) {
  testing::temp_dir dir;
  folded result;
  {
    output_file file;
    EXPECT_TRUE(file.create(dir.file("out.ipf")));
    fold_description(escaped, file, result.lines);
    file.close();
  }
  result.written = testing::read_file(dir.file("out.ipf"));
  if (escaped.find('\n') == std::string::npos) {
    // Counts from 0 by itself, so that the two totals can be compared.
    std::int32_t lines = 0;
    {
      output_file file;
      EXPECT_TRUE(file.create(dir.file("plain.ipf")));
      fold_plain_description(escaped, file, lines);
      file.close();
    }
    EXPECT_EQ(testing::read_file(dir.file("plain.ipf")), result.written);
    EXPECT_EQ(lines, result.lines);
  }
  return result;
}

std::string pieces_of(const std::string& text, std::initializer_list<std::size_t> lengths) {
  std::string written;
  std::size_t start = 0;
  for (std::size_t length : lengths) {
    if (start > 0) written += "\r\n:dt.";
    std::string piece = text.substr(start, length);
    // A piece made of blanks alone gives npos, which substr would answer with an exception; the
    // minimum turns it into the piece's size, and so into an empty text.
    written += "\r\n:dd." + piece.substr(std::min(piece.find_first_not_of(' '), piece.size()));
    start += length;
  }
  // Catches a wrong length in a test table, which would otherwise look like a folding error.
  EXPECT_EQ(start, text.size()) << "the pieces must cover the text";
  return written;
}

// `length` filler characters with the given characters put at the given
// positions (counted from 1).
std::string text_with(std::size_t length, std::initializer_list<std::pair<std::size_t, char>> at) {
  std::string text(length, 'x');
  for (auto [position, c] : at) text[position - 1] = c;
  return text;
}

// Blanks fall on every fifth position, so the last one within the first 253 is at 250.
std::string four_letter_words(std::size_t length) {
  std::string text;
  while (text.size() < length) text += text.empty() ? "word" : " word";
  return text.substr(0, length);
}

// Positions 204 to 253 are searched. The rightmost full stop wins; failing that, the further right
// of the rightmost blank and the leftmost closing bracket. With brackets at 206, 217 and 239 and a
// blank at 228, the cut is at 228. Without any of these, a symbol that a cut at 253 would split
// moves whole to the next piece: "&amp." at 251 to 255 gives a cut at 250.
TEST(fold_description, breaks_where_the_rules_say) {
  struct {
    const char* what;
    std::string text;
    std::initializer_list<std::size_t> pieces;
  } cases[] = {
      {"short text is one piece", "a short description", {19}},
      {"exactly 253 characters", std::string(253, 'x'), {253}},
      {"254 characters", std::string(254, 'x'), {253, 1}},
      {"rightmost blank", four_letter_words(299), {250, 49}},
      {"a full stop wins over a blank further right",
       text_with(300, {{211, '.'}, {232, ' '}}),
       {211, 89}},
      {"the rightmost full stop", text_with(300, {{206, '.'}, {227, '.'}}), {227, 73}},
      {"blank right of the leftmost bracket",
       text_with(300, {{206, ')'}, {217, ')'}, {228, ' '}, {239, ']'}}),
       {228, 72}},
      {"bracket right of the blank", text_with(300, {{211, ' '}, {232, ')'}}), {232, 68}},
      {"curly bracket", text_with(300, {{240, '}'}}), {240, 60}},
      {"hard breaks", std::string(600, 'x'), {253, 253, 94}},
      {"character 203 is never looked at", text_with(303, {{203, ' '}}), {253, 50}},
      {"character 204 is", text_with(303, {{204, ' '}}), {204, 99}},
      {"the full stop of a symbol",
       text_with(300, {{231, '&'}}).replace(230, 7, "&colon."),
       {237, 63}},
      {"a symbol is not cut by a hard break",
       std::string(250, 'x') + "&amp." + std::string(45, 'x'),
       {250, 50}},
      {"a symbol ending at 253 is cut after its full stop",
       std::string(248, 'x') + "&amp." + std::string(47, 'x'),
       {253, 47}},
  };
  for (auto& c : cases) {
    folded result = fold(c.text);
    EXPECT_EQ(result.written, pieces_of(c.text, c.pieces)) << c.what;
    // Each piece adds a line for its :dd and each one after the first another for the :dt before
    // it: 3 pieces make 5 lines.
    EXPECT_EQ(result.lines, static_cast<std::int32_t>(2 * c.pieces.size() - 1)) << c.what;
  }
}

TEST(fold_description, leading_blanks_count_but_are_not_written) {
  // The full stop at 230 ends the first piece. The second takes 253 characters, 3 blanks and 250
  // letters, and writes only the letters; 50 are left for the third.
  std::string text = std::string(229, 'a') + "." + "   " + std::string(300, 'b');
  folded result = fold(text);
  EXPECT_EQ(result.written, "\r\n:dd." + std::string(229, 'a') + ".\r\n:dt.\r\n:dd." +
                                std::string(250, 'b') + "\r\n:dt.\r\n:dd." + std::string(50, 'b'));
  EXPECT_EQ(result.lines, 5);
}

TEST(fold_description, empty_description_writes_an_empty_definition) {
  folded result = fold("");
  EXPECT_EQ(result.written, "\r\n:dd.");
  EXPECT_EQ(result.lines, 1);
}

// The break point sought character by character, from position 253 down.
std::size_t piece_length_by_hand(const std::string& rest) {
  std::size_t blank = 0, bracket = 0;
  for (std::size_t position = 253; position > 203; --position) {
    char c = rest[position - 1];
    if (c == '.') return position;
    if (c == ' ' && blank == 0) blank = position;
    // Going down, each bracket found overwrites the one before, so the leftmost remains, whereas
    // the test for 0 above keeps the rightmost blank.
    if (c == ')' || c == ']' || c == '}') bracket = position;
  }
  if (blank != 0 || bracket != 0) return std::max(blank, bracket);
  for (std::size_t position = 253; position > 246; --position) {
    // Cuts just before the symbol: an "&" at 251 gives a length of 250.
    if (rest[position - 1] == '&') return position - 1;
  }
  return 253;
}

TEST(piece_length, agrees_with_a_search_character_by_character) {
  // Few break characters, strewn over and around the 50 positions searched
  // (a "." at 203 or 254 is never the break).
  const char strewn[] = {'.', ' ', ')', ']', '}', '&', '('};
  // A fixed seed gives the same texts on each run, so a failure can be repeated; the unsigned
  // arithmetic below may wrap without harm.
  std::uint32_t seed = 11;
  for (int round = 0; round < 20000; ++round) {
    std::string rest(254 + round % 40, 'x');
    const int count = round % 5;
    for (int i = 0; i < count; ++i) {
      seed = seed * 1103515245u + 12345u;
      const std::size_t at = 180 + (seed >> 8) % 80;
      // Indexes run from 180 to 259 but the shortest text has 254 characters, so those beyond its
      // end are dropped.
      if (at < rest.size()) rest[at] = strewn[(seed >> 20) % sizeof strewn];
    }
    ASSERT_EQ(piece_length(rest), piece_length_by_hand(rest)) << rest.substr(180);
  }
}

TEST(fold_description, line_feeds_in_a_piece_become_cr_lf) {
  // The line feed counts as one character of the 253 although it is written as two bytes: 200 + 1
  // + 1 + 51 fill the first piece. It does not raise the line count, which stays at 3 for two
  // pieces.
  folded result = fold(std::string(200, 'a') + "\nb" + std::string(100, 'c'));
  EXPECT_EQ(result.written, "\r\n:dd." + std::string(200, 'a') + "\r\nb" + std::string(51, 'c') +
                                "\r\n:dt.\r\n:dd." + std::string(49, 'c'));
  EXPECT_EQ(result.lines, 3);
}

}  // namespace
}  // namespace virlo
