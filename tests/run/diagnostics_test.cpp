/*
 * Checks the path from a failure to its report: fatal_error throws a run_error holding a number, a
 * message and a system error number, and error_report turns these three into the text to print.
 * The number decides whether the system's own text may follow the message. concat, which builds
 * messages, and the usage screen are checked as well.
 */
#include "run/diagnostics.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace virlo {
namespace {

// The expected wording is that of the C library for each errno value, so it depends on platform
// and locale.
TEST(error_report, file_errors_carry_the_system_text) {
  EXPECT_EQ(error_report({201, "cannot open file virlo.cfg ", ENOENT}),
            "\n error 201: cannot open file virlo.cfg \n No such file or directory\n");
  // 100 carries the system text while 99, tested below, does not: the two mark the boundary.
  EXPECT_EQ(error_report({100, "x", ENOSPC}), "\n error 100: x\n No space left on device\n");
  EXPECT_EQ(error_report({223, "error reading file a", EISDIR}),
            "\n error 223: error reading file a\n Is a directory\n");
}

// With 0 there is nothing to explain, so the report stops at the message, without even a line end.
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
  // Line ends inside the message pass through unchanged.
  EXPECT_EQ(error_report({3, "invalid Area-Header: Name not found in Line 2\nxy\r\n", EACCES}),
            "\n error 3: invalid Area-Header: Name not found in Line 2\nxy\r\n");
}

// Used as a printf format, "%s" would fetch an argument that was never passed.
TEST(error_report, message_is_not_read_as_a_format) {
  EXPECT_EQ(error_report({20, "no Areas found in 100%s.txt ", 0}),
            "\n error 20: no Areas found in 100%s.txt ");
}

TEST(fatal_error, throws_with_the_error_number_of_the_failure) {
  // The call below gives no error number, so the one thrown must come from errno.
  errno = EACCES;
  try {
    fatal_error(111, concat("cannot open file ", "a.ipf"));
    // Reached only if fatal_error returns; without it that would go unnoticed.
    FAIL() << "fatal_error returned";
  } catch (const run_error& error) {
    EXPECT_EQ(error.code, 111);
    EXPECT_EQ(error.message, "cannot open file a.ipf");
    EXPECT_EQ(error.library_error, EACCES);
  }
  try {
    // An explicit third argument is used in place of errno.
    fatal_error(26, "too many symbols in description", 0);
  } catch (const run_error& error) {
    EXPECT_EQ(error.library_error, 0);
  }
}

// Nothing is put between the parts; the blanks come from the texts themselves.
TEST(concat, joins_texts_and_numbers) {
  EXPECT_EQ(concat("line ", 12, ": ", -3, " ", 0), "line 12: -3 0");
  EXPECT_EQ(concat(), "");
}

// tests/run/command_line_test.cpp expects the same screen, so a change of wording must be made in
// both.
TEST(usage_screen, exact_lines) {
  std::string screen = usage_screen();
  const std::string head = "\n VIRLO  V1.1     ";
  ASSERT_EQ(screen.substr(0, head.size()), head);
  // Line 2 ends with a short notice of the program's own wording.
  std::size_t notice_end = screen.find('\n', head.size());
  ASSERT_NE(notice_end, std::string::npos);
  EXPECT_GT(notice_end, head.size());
  EXPECT_NE(screen[head.size()], ' ');
  EXPECT_EQ(screen.substr(notice_end),
            "\n"
            "\n"
            " usage:  VIRLO  filelist [systemname] [/split] [/a] [/c CfgFile] [/nu] [/d]\n"
            "             filelist    : the File List file\n"
            "             systemname  : name of the mailbox, ftp-host, ...\n"
            "             /split      : create several ipf files\n"
            "             /a          : create lists of areas and groups only\n"
            "             /c CfgFile  : use CfgFile instead of virlo.cfg\n"
            "             /nu         : don't include _group undefined\n"
            "             /d          : append date of file list to titlebar\n");
}

}  // namespace
}  // namespace virlo
