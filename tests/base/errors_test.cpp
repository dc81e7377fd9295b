/*
 * Checks what a failed run reports. The first tests compare the whole text error_report builds
 * from a code, a message and an error number; the next catch the run_error thrown by the fatal
 * functions and read its fields. The last ones hold error_table against is_error_code, kind_of and
 * the codes that codes_in_manual_page reads from the manual page, so table and page must change
 * together.
 */
#include "base/errors.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <sstream>

#include "base/text.h"
#include "support/test_support.h"

namespace virlo {
namespace {

TEST(error_report, file_errors_carry_the_system_text) {
  // With a nonzero error number, code 201 gets a second line with the system's text and a closing
  // line end; the blank that ends the message stays.
  EXPECT_EQ(error_report({201, "cannot open file virlo.cfg ", ENOENT}),
            "\n error 201: cannot open file virlo.cfg \n No such file or directory\n");
  EXPECT_EQ(error_report({109, "x", ENOSPC}), "\n error 109: x\n No space left on device\n");
  EXPECT_EQ(error_report({223, "error reading file a", EISDIR}),
            "\n error 223: error reading file a\n Is a directory\n");
}

TEST(error_report, file_errors_without_an_error_number_end_after_the_message) {
  EXPECT_EQ(error_report({131, "error writing file, disk full", 0}),
            "\n error 131: error writing file, disk full");
  EXPECT_EQ(error_report({102, "cannot open file a or a.lst", 0}),
            "\n error 102: cannot open file a or a.lst");
}

TEST(error_report, content_errors_never_carry_the_system_text) {
  EXPECT_EQ(error_report({61, "beginning of Area Header undefined", ENOENT}),
            "\n error 61: beginning of Area Header undefined");
  EXPECT_EQ(error_report({99, "m", EIO}), "\n error 99: m");
  EXPECT_EQ(error_report({3, "invalid Area-Header: Name not found in Line 2\nxy\r\n", EACCES}),
            "\n error 3: invalid Area-Header: Name not found in Line 2\nxy\r\n");
}

TEST(error_report, message_is_not_read_as_a_format) {
  EXPECT_EQ(error_report({20, "no Areas found in 100%s.txt ", 0}),
            "\n error 20: no Areas found in 100%s.txt ");
}

TEST(fatal_error, throws_the_code_its_message_and_the_error_number_of_the_failure) {
  try {
    fatal_file_error(error_code::cannot_create_document, EACCES, {"a.ipf"});
    FAIL() << "fatal_file_error returned";
  } catch (const run_error& error) {
    EXPECT_EQ(error.code, 111);
    EXPECT_EQ(error.message, "cannot open file a.ipf");
    EXPECT_EQ(error.library_error, EACCES);
  }
  // A content fault never carries an error number, whatever errno holds.
  errno = EACCES;
  try {
    fatal_error(error_code::too_many_symbols);
    FAIL() << "fatal_error returned";
  } catch (const run_error& error) {
    EXPECT_EQ(error.code, 26);
    EXPECT_EQ(error.message, "too many symbols in description");
    EXPECT_EQ(error.library_error, 0);
  }
}

TEST(error_message, fills_each_placeholder_with_its_argument_taken_literally) {
  EXPECT_EQ(error_message(error_code::cannot_open_list, {"a", "a.lst"}),
            "cannot open file a or a.lst");
  // The second argument holds "{}" itself, which must come out unchanged and not be taken for
  // another placeholder.
  EXPECT_EQ(error_message(error_code::name_not_found, {"7", "x{}%s\r\n"}),
            "invalid Area-Header: Name not found in Line 7\nx{}%s\r\n");
  EXPECT_EQ(error_message(error_code::write_failed, {", disk full"}),
            "error writing file, disk full");
  // The comma comes with the argument, so an empty one leaves no stray punctuation.
  EXPECT_EQ(error_message(error_code::write_failed, {""}), "error writing file");
  EXPECT_EQ(error_message(error_code::too_many_areas, {}), "too many Areas");
}

TEST(error_table, kinds_follow_the_code) {
  for (const error_entry& entry : error_table) {
    int number = code_number(entry.code);
    EXPECT_TRUE(is_error_code(number));
    // Comparing two truth values fails both ways: for a file operation numbered below 100 and for
    // another kind numbered 100 or more.
    EXPECT_EQ(kind_of(entry.code) == error_kind::file_operation, number >= 100) << number;
    EXPECT_FALSE(entry.message.empty()) << number;
    // Every code fits an exit status.
    EXPECT_GT(number, 0);
    EXPECT_LT(number, 256);
  }
  EXPECT_FALSE(is_error_code(0));
  // 63 lies between valid numbers such as 61 and 111, so a plain range test would not do.
  EXPECT_FALSE(is_error_code(63));
}

// The codes that the section EXIT STATUS of the manual page virlo(1) lists:
// each entry is a ".TP" (or ".TQ") paragraph whose tag line holds its codes,
// one or several separated by commas (".B 23, 24, 25"), maybe in font
// escapes.
std::set<int> codes_in_manual_page() {
  std::istringstream page(
      testing::read_file(std::filesystem::path(VIRLO_SOURCE_DIR) / "man" / "virlo.1"));
  std::set<int> codes;
  bool in_section = false;
  bool tag_next = false;
  for (std::string line; std::getline(page, line);) {
    // getline removes only the line feed; a carriage return left behind would make the comparison
    // with ".TP" fail.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Skipped before tag_next is looked at, so a comment between ".TP" and its tag line does not
    // use up the flag.
    if (line.starts_with(".\\\"") || line.starts_with("'\\\"")) continue;  // a comment
    if (line.starts_with(".SH")) {
      std::string name(skip_leading_blanks(std::string_view(line).substr(3)));
      std::erase(name, '"');
      // Any other heading sets this to false again, which ends the section.
      in_section = trim_right(name) == "EXIT STATUS";
      tag_next = false;
      continue;
    }
    if (!in_section) continue;
    if (line == ".TP" || line.starts_with(".TP ") || line == ".TQ") {
      tag_next = true;
      continue;
    }
    if (!tag_next) continue;
    // Only the line right after the macro is a tag; the description below it may hold numbers that
    // are not codes.
    tag_next = false;
    // The tag: its font macro (".B", ".BR", ...) and font escapes ("\fB")
    // dropped, then every word that is a number.
    std::string tag = line;
    if (tag.starts_with(".")) {
      std::size_t blank = tag.find(' ');
      tag = blank == std::string::npos ? "" : tag.substr(blank + 1);
    }
    // Each pass removes three bytes, the backslash, the "f" and a one-letter font name: "\fB23\fR"
    // becomes "23".
    for (std::size_t at; (at = tag.find("\\f")) != std::string::npos;) tag.erase(at, 3);
    for (char& c : tag) {
      if (c == ',' || c == '"') c = ' ';
    }
    std::istringstream words(tag);
    for (std::string word; words >> word;) {
      // Only words made of digits alone reach stoi, which would throw on a word like "none".
      if (word.find_first_not_of("0123456789") == std::string::npos) {
        codes.insert(std::stoi(word));
      } else {
        ADD_FAILURE() << "the tag \"" << line << "\" of EXIT STATUS holds no code: " << word;
      }
    }
  }
  return codes;
}

TEST(error_table, manual_page_lists_exactly_its_codes) {
  std::set<int> table;
  for (const error_entry& entry : error_table) table.insert(code_number(entry.code));
  // Comparing sets ignores order and repeats, but a code missing on either side fails.
  EXPECT_EQ(codes_in_manual_page(), table);
}

}  // namespace
}  // namespace virlo
