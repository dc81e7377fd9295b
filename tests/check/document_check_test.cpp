#include "check/document_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace virlo {
namespace {

// The findings about one document `text`, handed to the checker in pieces
// of `piece` bytes.
std::string findings_of(const std::string& text, std::size_t piece,
                        const std::vector<std::int64_t>& area_lines = {10, 20, 30}) {
  findings found;
  document_checker checker("files.txt", area_lines, found);
  checker.file_begun("files.ipf");
  for (std::size_t at = 0; at < text.size(); at += piece) {
    checker.written(std::string_view(text).substr(at, piece));
  }
  checker.file_ended();
  std::FILE* stream = std::tmpfile();
  found.print(stream);
  std::string printed;
  std::rewind(stream);
  for (int c; (c = std::fgetc(stream)) != EOF;) printed += static_cast<char>(c);
  std::fclose(stream);
  return printed;
}

// A document as the writer makes it, with CR LF line ends.
std::string document(const std::string& title, const std::string& areas) {
  std::string text = ".* created by VIRLO V1.1\n:userdoc.\n:title." + title +
                     "\n:h1.System\n:p.\n:lines align=left.\nHead &amp. more\n:elines.\n" + areas +
                     "\n\n:euserdoc.";
  std::string crlf;
  for (char c : text) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  return crlf;
}

std::string area(const std::string& name, const std::string& body) {
  return "\n:h2." + name + "\n:p.\n:hp2. Group&colon. G,  Name&colon. " + name +
         ":ehp2.\n:dl break=fit tsize=40.\n" + body + "\n:edl.\n";
}

// Every piece size gives the same findings: nothing depends on where the
// output buffer happens to end.
TEST(document_checker, findings_do_not_depend_on_how_the_text_comes) {
  std::string words;
  for (int i = 0; i < 70000; ++i) words += ":dt.W" + std::to_string(i) + ".ZIP\r\n:dd.x\r\n";
  const std::string text =
      document(std::string(50, 't'), area("One", "short") + area("Two", words));
  const std::string whole = findings_of(text, text.size());
  EXPECT_EQ(whole,
            "files.txt: warning: the title of files.ipf, \"" + std::string(50, 't') +
                "\", has 50 characters; IPF compilers cut it after 47: give a shorter system "
                "name\n"
                "files.txt:20: warning: files.ipf would hold more than 64000 distinct words, the "
                "most an IPF compiler takes (the count passes it in this area): convert with "
                "/split\n"
                "files.txt:20: warning: the page of this area in files.ipf holds 280008 words and "
                "punctuation marks; more than 32000 can be too large for an IPF compiler: split "
                "the area in the list\n");
  for (std::size_t piece : {1u, 7u, 16u, 4093u}) {
    EXPECT_EQ(findings_of(text, piece), whole) << "pieces of " << piece;
  }
}

TEST(document_checker, tags_symbols_and_comments_are_no_words) {
  // 32000 tokens exactly on one page: no finding; one more: a finding. The
  // area's heading and highlighted line hold 8 of them.
  std::string body;
  for (int i = 0; i < 7998; ++i) body += ":dt.ab&colon.\r\n:dd.c d\r\n";  // 4 tokens each
  EXPECT_EQ(findings_of(document("Short", area("One", body)), 4096), "");
  EXPECT_NE(findings_of(document("Short", area("One", body + "z")), 4096), "");
}

TEST(document_checker, title_counts_a_symbol_as_one_character) {
  const std::string title = std::string(45, 'x') + "&amp.&colon.";  // 47 characters
  EXPECT_EQ(findings_of(document(title, area("One", "a")), 9), "");
  EXPECT_NE(findings_of(document(title + "y", area("One", "a")), 9), "");
}

TEST(document_checker, more_than_65535_headings) {
  // The document's own heading and 65534 areas: 65535 headings.
  std::string areas;
  for (int i = 0; i < 65534; ++i) areas += "\r\n:h2.A";
  std::vector<std::int64_t> lines(65536, 5);
  EXPECT_EQ(findings_of(document("T", areas), 1000, lines), "");
  EXPECT_EQ(findings_of(document("T", areas + "\r\n:h2.B"), 1000, lines),
            "files.txt:5: warning: files.ipf would hold more than 65535 headings, the most an IPF "
            "compiler takes: convert with /split\n");
}

}  // namespace
}  // namespace virlo
