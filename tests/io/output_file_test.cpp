/*
 * Writes short and very long texts through an output_file into a temporary folder and compares the
 * bytes that reach the disk. The path is create, write_out, then close or destruction, and
 * read_file comes after that, since written text may still be held in memory until then. Failures
 * show in two ways: create returns false and leaves the reason in errno, while create_output,
 * write_out and close throw a run_error. The device /dev/full stands in for a disk without room.
 */
#include "io/output_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "base/errors.h"
#include "support/test_support.h"

namespace virlo {
namespace {

using testing::read_file;
using testing::temp_dir;

TEST(output_file, line_feeds_become_cr_lf) {
  temp_dir dir;
  {
    output_file file;
    ASSERT_TRUE(file.create(dir.file("out")));
    // Numbers are written in decimal, and a lone CR passes through: "\n", 42, " Areas\n\n" gives
    // CR LF, "42 Areas", CR LF, CR LF, while "a\rb" keeps its three bytes.
    write_out(file, "\n", 42, " Areas\n\n", "x", "\n", -7, std::string("a\rb"));
    file.close();
  }
  EXPECT_EQ(read_file(dir.file("out")), "\r\n42 Areas\r\n\r\nx\r\n-7a\rb");
}

TEST(output_file, create_replaces_an_earlier_file) {
  temp_dir dir;
  // The old text has 23 characters and the new one 3, so a create that did not empty the file
  // would leave an old tail behind "new".
  testing::write_file(dir.file("out"), "old text that is longer");
  output_file file;
  ASSERT_TRUE(file.create(dir.file("out")));
  write_out(file, "new");
  file.close();
  EXPECT_EQ(read_file(dir.file("out")), "new");
}

TEST(output_file, create_fails_in_a_missing_folder) {
  temp_dir dir;
  output_file file;
  // Cleared first, so that an ENOENT found below was set by create and is not left from an earlier
  // call.
  errno = 0;
  EXPECT_FALSE(file.create(dir.file("no/such/folder")));
  EXPECT_EQ(errno, ENOENT);
}

// An output never replaces an input, whatever name leads to it; a name that
// cannot be created ends the run with the caller's code and the reason.
TEST(create_output, refuses_an_input_and_reports_a_failed_creation) {
  temp_dir dir;
  testing::write_file(dir.file("list.txt"), "list");
  // The link's target is relative and resolves in the link's own folder, so both names in the loop
  // lead to one file.
  ASSERT_EQ(::symlink("list.txt", dir.file("link.are").c_str()), 0);
  input_files inputs;
  inputs.file_list = identity_of_path(dir.file("list.txt"));
  for (const std::string name : {"list.txt", "link.are"}) {
    output_file file;
    try {
      create_output(file, dir.file(name), inputs, error_code::area_list_is_input,
                    error_code::cannot_create_area_list);
      FAIL() << name << " was created";
    } catch (const run_error& error) {
      EXPECT_EQ(error.code, 41);
      EXPECT_EQ(error.message, "cannot write " + dir.file(name) + ": it is an input file");
    }
  }
  // The refusal has to come before the file is opened for writing, because opening would already
  // have emptied the list.
  EXPECT_EQ(read_file(dir.file("list.txt")), "list");

  output_file file;
  try {
    create_output(file, dir.path().string(), inputs, error_code::document_is_input,
                  error_code::cannot_create_document);
    FAIL() << "a folder was created as a file";
  } catch (const run_error& error) {
    EXPECT_EQ(error.code, 111);
    EXPECT_EQ(error.message, "cannot open file " + dir.path().string());
    EXPECT_EQ(error.library_error, EISDIR);
  }
  // The same object is used again after its failed creation, which must leave it fit for another
  // try.
  create_output(file, dir.file("new.ipf"), inputs, error_code::document_is_input,
                error_code::cannot_create_document);
  write_out(file, "made");
  file.close();
  EXPECT_EQ(read_file(dir.file("new.ipf")), "made");
}

TEST(output_file, large_writes_cross_the_buffer) {
  temp_dir dir;
  std::string expected;
  {
    output_file file;
    ASSERT_TRUE(file.create(dir.file("out")));
    // Many short lines, then texts longer than the buffer in one piece, with
    // and without line feeds, so that CR LF pairs fall on every boundary.
    for (int i = 0; i < 40000; ++i) {
      write_out(file, "line ", i, "\n");
      expected += "line " + std::to_string(i) + "\r\n";
    }
    std::string block(600000, 'b');
    write_out(file, block);
    expected += block;
    std::string lines;
    // Alternates "z" and a line feed: 200000 characters that grow to 300000 bytes once each of the
    // 100000 line feeds gains its CR.
    for (int i = 0; i < 200000; ++i) lines += (i % 2 ? "\n" : "z");
    write_out(file, lines);
    for (char c : lines) expected += c == '\n' ? std::string("\r\n") : std::string(1, c);
    file.close();
  }
  std::string written = read_file(dir.file("out"));
  ASSERT_EQ(written.size(), expected.size());
  // Unlike EXPECT_EQ on the strings, this prints no contents on a mismatch; they run to more than
  // a million bytes.
  EXPECT_TRUE(written == expected);
}

TEST(output_file, unclosed_file_is_written_out_when_destroyed) {
  temp_dir dir;
  {
    output_file file;
    ASSERT_TRUE(file.create(dir.file("out")));
    write_out(file, "kept\n");
  }
  EXPECT_EQ(read_file(dir.file("out")), "kept\r\n");
}

TEST(output_file, full_disk_shows_at_closing) {
  output_file file;
  ASSERT_TRUE(file.create("/dev/full"));
  // Stands outside the try block: the short text stays in the buffer, so no error may show before
  // close writes it out.
  write_out(file, "a short text\n");
  try {
    file.close();
    FAIL() << "closing succeeded on a full disk";
  } catch (const run_error& error) {
    EXPECT_EQ(error.code, 131);
    EXPECT_EQ(error.message, "error writing file");
    EXPECT_EQ(error.library_error, ENOSPC);
  }
}

TEST(output_file, full_disk_shows_while_writing_a_large_text) {
  output_file file;
  ASSERT_TRUE(file.create("/dev/full"));
  try {
    for (int i = 0; i < 100000; ++i) write_out(file, "0123456789\n");
    FAIL() << "writing succeeded on a full disk";
  } catch (const run_error& error) {
    EXPECT_EQ(error.code, 131);
    EXPECT_EQ(error.message, "error writing file");
    EXPECT_EQ(error.library_error, ENOSPC);
  }
}

}  // namespace
}  // namespace virlo
