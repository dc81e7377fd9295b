#include "check/document_check.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

namespace virlo {
namespace {

// Feeds a checker the way a document writer does: the file begins, its
// first bytes hold the title, then the areas and their lines are read.
class document_feed {
 public:
  explicit document_feed(const std::string& title) {
    layout_.description_column = 20;
    checker_.file_begun("files.ipf");
    checker_.written(".* created by VIRLO V1.1\r\n:userdoc.\r\n:title." + title +
                     "\r\n:h1.System\r\n");
  }

  // The areas come in the order of the plan, which grows with them.
  void area(const std::string& name, std::int64_t line, const std::string& group = "G") {
    areas_.push_back(area_entry{name, group, 0, line, 0});
    plan_ = plan_document(areas_, false);
    checker_.area_started(areas_.back());
  }
  void line(line_kind kind, const std::string& text, std::int64_t number = 1) {
    checker_.line_read(kind, text, number, 0);
  }

  // What was found, once the file is over.
  std::string findings_text() {
    checker_.file_ended();
    std::FILE* stream = std::tmpfile();
    found_.print(stream);
    std::string printed;
    std::rewind(stream);
    for (int c; (c = std::fgetc(stream)) != EOF;) printed += static_cast<char>(c);
    std::fclose(stream);
    return printed;
  }

 private:
  list_layout layout_;
  area_table areas_;
  document_plan plan_;
  findings found_;
  document_checker checker_{layout_, plan_, "files.txt", found_};
};

TEST(tokens_in, counts_words_and_punctuation_marks) {
  struct {
    std::string text;
    std::int64_t tokens;
  } cases[] = {
      {"", 0},
      {"   \t\r\n", 0},
      {"word", 1},
      {"two words", 2},
      {"FILE.ZIP", 3},             // FILE . ZIP
      {"a:b&c", 5},                // ":" and "&" are one character each once escaped
      {"Caf\xE9 \xC9t\xE9", 2},    // bytes from 0x80 up are letters
      {"(1.5 MB), 2 files.", 10},  // ( 1 . 5 MB ) , 2 files .
      {std::string(40, 'x') + " " + std::string(40, '-'), 41},
      {"a b c d e f g h i j k l m n o p q r", 18},  // words across a block of 16
  };
  for (auto& c : cases) EXPECT_EQ(tokens_in(c.text), c.tokens) << "'" << c.text << "'";
}

// The count of whole blocks and of a text's last bytes agrees with a count
// byte by byte, for texts of every length and every place of a word.
TEST(tokens_in, agrees_with_a_count_byte_by_byte) {
  auto by_bytes = [](const std::string& text) {
    std::int64_t tokens = 0;
    bool in_word = false;
    for (unsigned char c : text) {
      const bool word = std::isalnum(c) || c >= 0x80;
      if ((word && !in_word) || (!word && c > ' ')) ++tokens;
      in_word = word;
    }
    return tokens;
  };
  std::uint32_t seed = 7;
  const std::string alphabet = "ab Z9.:&\t\xE9-  ";
  for (std::size_t length = 0; length < 120; ++length) {
    for (int round = 0; round < 20; ++round) {
      std::string text;
      for (std::size_t i = 0; i < length; ++i) {
        seed = seed * 1103515245u + 12345u;
        text += alphabet[(seed >> 16) % alphabet.size()];
      }
      ASSERT_EQ(tokens_in(text), by_bytes(text)) << "'" << text << "'";
    }
  }
}

TEST(document_checker, page_of_more_than_32000_words_and_marks) {
  // An area's heading and "Group: G, Name: One" hold 8; 7998 lines of four.
  for (auto [lines, finding] : {std::pair{7998, false}, {7999, true}}) {
    document_feed feed("Short");
    feed.area("One", 10);
    for (int i = 0; i < lines; ++i) feed.line(line_kind::file_entry, "AB.ZIP    x\r\n");
    std::string found = feed.findings_text();
    EXPECT_EQ(found.find("files.txt:10: warning: the page of this area in files.ipf holds"),
              finding ? 0u : std::string::npos)
        << found;
  }
}

TEST(document_checker, more_than_64000_distinct_words) {
  // 63990 words in three areas (pages of 21330 words each), their names and
  // the group's: 63994 distinct words.
  document_feed feed("Short");
  for (int area = 0; area < 3; ++area) {
    feed.area("A" + std::to_string(area), 10);
    for (int i = 0; i < 21330; ++i) {
      feed.line(line_kind::other, "W" + std::to_string(area * 21330 + i));
    }
  }
  feed.area("Two", 20);
  // The same words again do not count, wherever they stand in a line.
  for (int i = 0; i < 1000; ++i) {
    feed.line(line_kind::other, std::string(i % 40, ' ') + "W" + std::to_string(i * 63) + " x");
  }
  for (int i = 0; i < 20; ++i) feed.line(line_kind::other, "X" + std::to_string(i));
  EXPECT_EQ(feed.findings_text(),
            "files.txt:20: warning: files.ipf would hold more than 64000 distinct words, the "
            "most an IPF compiler takes (the count passes it in this area): convert with "
            "/split\n");
}

TEST(document_checker, title_counts_a_symbol_as_one_character) {
  const std::string title = std::string(45, 'x') + "&amp.&colon.";  // 47 characters
  EXPECT_EQ(document_feed(title).findings_text(), "");
  EXPECT_EQ(document_feed(title + "y").findings_text(),
            "files.txt: warning: the title of files.ipf, \"" + title +
                "y\", has 48 characters; IPF compilers cut it after 47: give a shorter "
                "system name\n");
}

TEST(document_checker, continuation_lines_count_from_their_text_column) {
  // 19 blanks and "|" before column 20: the "|" is not part of the text.
  document_feed feed("Short");
  feed.area("One", 10);
  for (int i = 0; i < 10000; ++i) {
    feed.line(line_kind::continuation, std::string(17, ' ') + "| a b\r\n");
  }
  EXPECT_EQ(feed.findings_text(), "");  // 20000 words and 8 more: no finding
}

}  // namespace
}  // namespace virlo
