// Bad inputs and hostile surroundings, end to end: the real program must end
// with its numbered report (or convert), never crash, and keep what it wrote.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/test_support.h"

#if defined(__SANITIZE_ADDRESS__)
#define VIRLO_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VIRLO_UNDER_ASAN 1
#endif
#endif

namespace virlo {
namespace {

using testing::read_file;
using testing::run_virlo;
using testing::temp_dir;
using testing::write_file;

const std::string list_configuration =
    "HEADER = ==\n"
    "NAMELINE = 1\n"
    "NAMETAG = Area:\n"
    "NAMELEN = 30\n"
    "TRAILER = --\n"
    "FILESLINE = 2\n"
    "DESCRIPTIONCOLUMN = 20\n";

// A file entry line: name in 12 columns, a size, the description in column 20.
std::string entry(const std::string& name, int size, const std::string& description) {
  std::string line = name;
  line.resize(12, ' ');
  std::string digits = std::to_string(size);
  line += std::string(1 + 5 - digits.size(), ' ') + digits + " " + description;
  return line;
}

// The term of that entry in the document: its first 18 columns.
std::string term(const std::string& name, int size) { return entry(name, size, "").substr(0, 18); }

const std::string continuation_blanks(19, ' ');

bool ends_with(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::size_t count_of(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

// A later file of a split document that cannot be created: the files before
// it are complete, the report names it, and nothing claims success.
TEST(fault_test, split_file_that_is_a_folder_stops_with_115) {
  temp_dir dir;
  write_file(dir.file("virlo.cfg"), list_configuration);
  // 40 areas of 100 one-line entries, all in one group: about 8000 counted
  // lines, so the document splits within the group once it passes 6000.
  std::string list = "Head line\r\n";
  for (int area = 1; area <= 40; ++area) {
    list += "== Area: Area " + std::to_string(area) + "\r\n";
    for (int file = 1; file <= 100; ++file) {
      list += entry("F" + std::to_string(file) + ".ZIP", file, "A file") + "\r\n";
    }
  }
  list += "-- end\r\n";
  write_file(dir.file("files.txt"), list);
  std::filesystem::create_directory(dir.path() / "virlo02.ipf");

  testing::run_result result = run_virlo({"files.txt", "/split"}, dir.path());

  EXPECT_EQ(result.status, 115);
  EXPECT_EQ(result.err, "\n error 115: cannot open file virlo02.ipf\n Is a directory\n");
  EXPECT_NE(result.out.find("\n creating virlo01.ipf"), std::string::npos) << result.out;
  EXPECT_EQ(result.out.find("Success"), std::string::npos) << result.out;
  std::string first = read_file(dir.path() / "virlo01.ipf");
  EXPECT_TRUE(first.starts_with(".* created by VIRLO V1.1\r\n")) << first.substr(0, 80);
  EXPECT_TRUE(ends_with(first, "\r\n:edl.\r\n\r\n\r\n:euserdoc."))
      << first.substr(first.size() - 80);
  EXPECT_EQ(count_of(read_file(dir.path() / "files.are"), "Area "), 40u);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path() / "virlo02.ipf"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "virlo03.ipf"));
}

// One description gathered from continuation lines under a memory limit:
// when its buffer cannot be doubled, error 24; when it fits but the scratch
// space for escaping it (seven bytes a character) does not, error 25. Never a
// crash, and the document keeps what was written before that entry.
TEST(fault_test, description_larger_than_memory_is_reported) {
#ifdef VIRLO_UNDER_ASAN
  GTEST_SKIP() << "AddressSanitizer reserves far more address space than the limit allows";
#endif
  struct memory_case {
    const char* name;
    std::size_t limit;
    std::size_t description_bytes;
    int status;
  };
  const std::vector<memory_case> cases = {
      // More description text than the whole address space may hold.
      {"buffer cannot grow", 64u << 20, 72u << 20, 24},
      // 15 MB sit in a 32 MB buffer (48 MB while it grows); escaping asks 105 MB.
      {"no room to escape", 96u << 20, 15u << 20, 25},
  };
  for (const memory_case& c : cases) {
    SCOPED_TRACE(c.name);
    temp_dir dir;
    write_file(dir.file("virlo.cfg"), list_configuration);
    std::string list = "== Area: Big\n" + entry("SMALL.ZIP", 1, "Small one") + "\n" +
                       entry("BIG.ZIP", 2, "Starts here") + "\n";
    const std::string text(199, 'x');  // 200 bytes of description a line
    const std::string more = continuation_blanks + text + "\n";
    list.reserve(c.description_bytes / 200 * more.size() + 4096);
    for (std::size_t gathered = 0; gathered < c.description_bytes; gathered += 200) list += more;
    list += "-- end\n";
    write_file(dir.file("files.txt"), list);
    list.clear();
    list.shrink_to_fit();

    testing::run_result result = run_virlo({"files.txt"}, dir.path(), c.limit);

    EXPECT_EQ(result.status, c.status) << result.err;
    EXPECT_EQ(result.err, "\n error " + std::to_string(c.status) + ": out of memory");
    EXPECT_EQ(result.out.find("Success"), std::string::npos) << result.out;
    std::string document = read_file(dir.path() / "files.ipf");
    EXPECT_TRUE(document.starts_with(".* created by VIRLO V1.1\r\n"));
    EXPECT_TRUE(ends_with(document, "\r\n:dt." + term("SMALL.ZIP", 1) +
                                        "\r\n:dd.Small one\r\n:dt." + term("BIG.ZIP", 2)))
        << document.substr(document.size() > 200 ? document.size() - 200 : 0);
    EXPECT_NE(read_file(dir.path() / "files.are").find("Big"), std::string::npos);
  }
}

// The web page has no description buffer of its own size: a description
// gathered past what memory holds is error 24 there too, with the page kept
// up to the entry; one that fits is written whole, however long, without
// memory for an escaped copy of it.
TEST(fault_test, html_description_is_bounded_by_memory_only) {
#ifdef VIRLO_UNDER_ASAN
  GTEST_SKIP() << "AddressSanitizer reserves far more address space than the limit allows";
#endif
  struct memory_case {
    const char* name;
    std::size_t description_bytes;
    int status;
  };
  const std::vector<memory_case> cases = {
      {"more than memory holds", 72u << 20, 24},
      // 15 MB sit in a 32 MB string; escaped whole it would ask 90 MB more.
      {"fits, and is written whole", 15u << 20, 0},
  };
  for (const memory_case& c : cases) {
    SCOPED_TRACE(c.name);
    temp_dir dir;
    write_file(dir.file("virlo.cfg"), list_configuration);
    std::string list = "== Area: Big\n" + entry("SMALL.ZIP", 1, "Small one") + "\n" +
                       entry("BIG.ZIP", 2, "Starts here") + "\n";
    const std::string text(199, '&');  // 200 bytes of description a line, 996 escaped
    const std::string more = continuation_blanks + text + "\n";
    const std::size_t lines = c.description_bytes / 200;
    list.reserve(lines * more.size() + 4096);
    for (std::size_t i = 0; i < lines; ++i) list += more;
    list += "-- end\n";
    write_file(dir.file("files.txt"), list);
    list.clear();
    list.shrink_to_fit();

    testing::run_result result = run_virlo({"files.txt", "/html"}, dir.path(), 96u << 20);

    EXPECT_EQ(result.status, c.status) << result.err;
    std::string page = read_file(dir.path() / "files.html");
    EXPECT_TRUE(page.starts_with("<!DOCTYPE html>\r\n"));
    const std::string big_row = "<tr><td class=\"t\"><b>BIG.ZIP</b>" +
                                term("BIG.ZIP", 2).substr(7) + "</td><td>Starts here &amp;&amp;";
    if (c.status != 0) {
      EXPECT_EQ(result.err, "\n error 24: out of memory");
      EXPECT_EQ(result.out.find("Success"), std::string::npos) << result.out;
      EXPECT_TRUE(
          ends_with(page, "</td><td>Small one</td></tr>\r\n<tr><td class=\"t\"><b>BIG.ZIP</b>" +
                              term("BIG.ZIP", 2).substr(7) + "</td><td>"))
          << page.substr(page.size() > 200 ? page.size() - 200 : 0);
    } else {
      EXPECT_EQ(result.err, "");
      EXPECT_TRUE(ends_with(result.out, "\n Success")) << result.out;
      const std::size_t row = page.find(big_row);
      ASSERT_NE(row, std::string::npos);
      const std::size_t row_end = page.find("</td></tr>", row);
      // Every "&" of every line arrives, one blank between the lines.
      EXPECT_EQ(count_of(page.substr(row, row_end - row), "&amp;"), lines * 199);
    }
  }
}

// The largest DESCRIPTIONCOLUMN makes no line a file entry and no line a
// continuation: every line of the area becomes a term of its own. Nothing in
// that asks for memory in proportion to the column, so the run converts
// within a modest memory limit.
TEST(fault_test, largest_description_column_needs_no_memory_of_its_size) {
#ifdef VIRLO_UNDER_ASAN
  GTEST_SKIP() << "AddressSanitizer reserves far more address space than the limit allows";
#endif
  temp_dir dir;
  write_file(dir.file("virlo.cfg"),
             "HEADER = ==\nNAMELINE = 1\nNAMETAG = Area:\nNAMELEN = 30\nFILESLINE = 2\n"
             "DESCRIPTIONCOLUMN = 2147483647\n");
  write_file(dir.file("files.txt"), "== Area: Tools\r\n" + entry("ONE.ZIP", 1, "First") + "\r\n");

  testing::run_result result = run_virlo({"files.txt"}, dir.path(), 512u << 20);

  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_TRUE(ends_with(result.out, "\n Success")) << result.out;
  std::string document = read_file(dir.path() / "files.ipf");
  EXPECT_TRUE(ends_with(document, "\r\n:dl break=fit tsize=2147483655.\r\n:dt." +
                                      entry("ONE.ZIP", 1, "First") +
                                      "\r\n:dd.\r\n:edl.\r\n\r\n\r\n:euserdoc."))
      << document;
}

// A physical line of more than 1 MB comes in pieces of 255 bytes, each one a
// line of its own: in the middle of an area (ended by CR LF) and as the end of
// the list (no line end at all). Both convert completely.
TEST(fault_test, line_over_one_megabyte_converts_piece_by_piece) {
  constexpr std::size_t pieces = 4800;  // 1 224 000 bytes
  const std::string long_line(255 * pieces, 'x');
  std::string one_piece = "\r\n:dt." + std::string(255, 'x') + "\r\n:dd.";
  std::string all_pieces;
  for (std::size_t i = 0; i < pieces; ++i) all_pieces += one_piece;

  struct list_case {
    const char* name;
    std::string list;
    std::string tail;  // how the document ends
  };
  const std::string head = "== Area: Long\r\n" + entry("ONE.ZIP", 1, "First") + "\r\n";
  const std::vector<list_case> cases = {
      {"ended by a line end", head + long_line + "\r\n" + entry("TWO.ZIP", 2, "Second") + "\r\n",
       all_pieces + "\r\n:dt." + term("TWO.ZIP", 2) +
           "\r\n:dd.Second\r\n:edl.\r\n\r\n\r\n:euserdoc."},
      {"at the end of the list", head + long_line, all_pieces + "\r\n:edl.\r\n\r\n\r\n:euserdoc."},
  };
  for (const list_case& c : cases) {
    SCOPED_TRACE(c.name);
    temp_dir dir;
    write_file(dir.file("virlo.cfg"), list_configuration);
    write_file(dir.file("files.txt"), c.list);

    testing::run_result result = run_virlo({"files.txt"}, dir.path());

    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(ends_with(result.out, "\n Success")) << result.out;
    std::string document = read_file(dir.path() / "files.ipf");
    const std::string first_entry = "\r\n:dt." + term("ONE.ZIP", 1) + "\r\n:dd.First";
    ASSERT_TRUE(ends_with(document, first_entry + c.tail)) << document.substr(0, 2000);
  }
}

}  // namespace
}  // namespace virlo
