// The web page with the entries as data (SIZES, DATEFORMAT, LINK) in a real
// browser (headless Chromium, skipped where it is missing): a click on a
// column heading, or Enter on it, sorts the files of the table by that
// column, a second click the other way round, stable, leaving hidden rows
// hidden; "Newest files" holds the 25 latest entries of the list; and a
// screenshot of the example for the README.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace virlo {
namespace {

namespace fs = std::filesystem;
using testing::read_file;
using testing::run_virlo;
using testing::temp_dir;
using testing::write_file;

// A list of three areas of 14 files each, sizes and dates spread out, some
// dates twice (to see that sorting keeps the order of the list among them).
std::string data_list() {
  std::string list = "The Test BBS\r\n";
  unsigned seed = 7;
  auto next = [&seed](unsigned range) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % range;
  };
  int file = 0;
  for (const char* area : {"Games", "Tools", "Texts"}) {
    list += std::string("==== Area: ") + area + "\r\n";
    for (int i = 0; i < 14; ++i, ++file) {
      char line[96];
      // Every fifth file of an area is of one day.
      const bool same_day = i % 5 == 0;
      const unsigned month = same_day ? 6 : 1 + next(12);
      const unsigned day = same_day ? 15 : 1 + next(28);
      const unsigned year = same_day ? 93 : 90 + next(6);
      std::snprintf(line, sizeof line, "F%04d.ZIP   %8u %02u-%02u-%02u  %s number %d\r\n", file,
                    1 + next(900000), month, day, year, area, file);
      list += line;
    }
  }
  return list;
}

const char* const data_config =
    "HEADER = ==== Area:\r\nNAMELINE = 1\r\nNAMETAG = ==== Area:\r\nNAMELEN = 30\r\n"
    "FILESLINE = 2\r\nDESCRIPTIONCOLUMN = 32\r\nSIZES = yes\r\nDATEFORMAT = %m-%d-%y\r\n"
    "GROUPS\r\nAll\r\nGames\r\nTools\r\nTexts\r\n";

// Clicks the headings of the first table and writes, line by line, what
// the rows show after each: the ids of the rows, and their dates or sizes.
const char* const harness = R"js(<script>
(function () {
  var table = document.querySelector("table.files"), out = [];
  function heading(name) {
    return [].slice.call(table.tHead.rows[0].cells).filter(function (th) {
      return th.textContent.indexOf(name) === 0;
    })[0];
  }
  function column(name) { return [].indexOf.call(table.tHead.rows[0].cells, heading(name)); }
  function record(label, name) {
    var at = column(name);
    out.push(label + ":" + [].slice.call(table.tBodies[0].rows).map(function (row) {
      var cell = row.cells[at], time = cell.querySelector("time");
      return row.id + "=" + (time ? time.getAttribute("datetime") : cell.getAttribute("data-v"));
    }).join(","));
  }
  heading("Date").click(); record("date-up", "Date");
  heading("Date").click(); record("date-down", "Date");
  heading("Size").click(); record("size-up", "Size");
  heading("Size").dispatchEvent(new KeyboardEvent("keydown", {key: "Enter", bubbles: true}));
  record("size-down", "Size");
  out.push("hidden:" + document.querySelectorAll("section.area tbody tr[hidden]").length);
  var pre = document.createElement("pre");
  pre.id = "result";
  pre.textContent = "\n" + out.join("\n") + "\n";
  document.body.appendChild(pre);
})();
</script>
)js";

struct shown_value {
  long line = 0;      // from the row's id, "f" and its line
  std::string value;  // the date or the bytes
};

// The rows of one line of the harness's result ("label:f3=1993-01-02,...").
std::vector<shown_value> result_line(const std::string& dom, const std::string& label) {
  std::vector<shown_value> values;
  const std::size_t at = dom.find("\n" + label + ":");
  if (at == std::string::npos) return values;
  const std::size_t end = dom.find('\n', at + 1);
  std::string rest = dom.substr(at + label.size() + 2, end - at - label.size() - 2);
  std::size_t start = 0;
  while (start < rest.size()) {
    std::size_t comma = rest.find(',', start);
    if (comma == std::string::npos) comma = rest.size();
    const std::string item = rest.substr(start, comma - start);
    const std::size_t equals = item.find('=');
    values.push_back({std::strtol(item.c_str() + 1, nullptr, 10), item.substr(equals + 1)});
    start = comma + 1;
  }
  return values;
}

class data_page_test : public ::testing::Test {
 protected:
  void SetUp() override {
    chromium_ = testing::find_program("chromium");
    if (chromium_.empty()) GTEST_SKIP() << "chromium is not installed";
  }
  std::string chromium_;
  temp_dir work_;
};

TEST_F(data_page_test, headings_sort_the_files_and_newest_files_are_the_latest) {
  write_file(work_.path() / "files.txt", data_list());
  write_file(work_.path() / "virlo.cfg", data_config);
  ASSERT_EQ(run_virlo({"files.txt", "/html"}, work_.path()).status, 0);
  const std::string page = read_file(work_.path() / "files.html");

  // "Newest files": the 25 latest dates of the list, latest first.
  std::vector<std::string> dates;
  for (std::size_t at = page.find("<td class=\"d\"><time datetime=\""); at != std::string::npos;
       at = page.find("<td class=\"d\"><time datetime=\"", at + 1)) {
    dates.push_back(page.substr(at + 30, 10));
  }
  ASSERT_EQ(dates.size(), 42u);
  std::sort(dates.rbegin(), dates.rend());
  const std::size_t newest = page.find("<section class=\"newest\"");
  ASSERT_NE(newest, std::string::npos);
  std::vector<std::string> listed;
  const std::size_t newest_end = page.find("</section>", newest);
  for (std::size_t at = page.find("<time datetime=\"", newest); at < newest_end;
       at = page.find("<time datetime=\"", at + 1)) {
    listed.push_back(page.substr(at + 16, 10));
  }
  EXPECT_EQ(listed, std::vector<std::string>(dates.begin(), dates.begin() + 25));

  // Sorting, in the browser, with a filter from the address hiding rows.
  std::string with_harness = page;
  with_harness.insert(with_harness.rfind("</body>"), harness);
  write_file(work_.path() / "sorted.html", with_harness);
  const testing::run_result run = testing::run_chromium(
      chromium_, {"--dump-dom"}, "file://" + (work_.path() / "sorted.html").string() + "#q=F000",
      work_.path());
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<shown_value> up = result_line(run.out, "date-up");
  const std::vector<shown_value> down = result_line(run.out, "date-down");
  ASSERT_EQ(up.size(), 14u) << run.out.substr(run.out.find("<pre id=\"result\""), 2000);
  for (std::size_t i = 1; i < up.size(); ++i) {
    EXPECT_LE(up[i - 1].value, up[i].value);
    // Of one date, the order of the list, either way round.
    if (up[i - 1].value == up[i].value) {
      EXPECT_LT(up[i - 1].line, up[i].line);
    }
    EXPECT_GE(down[i - 1].value, down[i].value);
    if (down[i - 1].value == down[i].value) {
      EXPECT_LT(down[i - 1].line, down[i].line);
    }
  }
  const std::vector<shown_value> small_first = result_line(run.out, "size-up");
  const std::vector<shown_value> large_first = result_line(run.out, "size-down");
  ASSERT_EQ(small_first.size(), 14u);
  for (std::size_t i = 1; i < small_first.size(); ++i) {
    EXPECT_LE(std::stol(small_first[i - 1].value), std::stol(small_first[i].value));
    EXPECT_GE(std::stol(large_first[i - 1].value), std::stol(large_first[i].value));
  }
  // "F000" is in F0000 to F0009 of 42 files: 32 stay hidden, sorted or not.
  EXPECT_NE(run.out.find("\nhidden:32\n"), std::string::npos);
}

// A screenshot of the example with its sizes and dates, in the build
// folder; with VIRLO_UPDATE_SCREENSHOT=1 it becomes the README's
// docs/html-page-data.png.
TEST_F(data_page_test, screenshot_of_the_example_with_sizes_and_dates) {
  const fs::path examples = fs::path(VIRLO_SOURCE_DIR) / "examples";
  fs::copy_file(examples / "files.txt", work_.path() / "files.txt");
  fs::copy_file(examples / "virlo-data.cfg", work_.path() / "virlo.cfg");
  ASSERT_EQ(run_virlo({"files.txt", "The Harbour Light BBS", "/html"}, work_.path()).status, 0);
  const fs::path shot = fs::path(VIRLO_BINARY).parent_path() / "html-page-data.png";
  fs::remove(shot);
  testing::run_chromium(
      chromium_, {"--hide-scrollbars", "--window-size=1000,1400", "--screenshot=" + shot.string()},
      "file://" + (work_.path() / "files.html").string(), work_.path());
  ASSERT_TRUE(fs::exists(shot));
  const std::string png = read_file(shot);
  EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1A\n");
  if (std::getenv("VIRLO_UPDATE_SCREENSHOT") != nullptr) {
    fs::copy_file(shot, fs::path(VIRLO_SOURCE_DIR) / "docs" / "html-page-data.png",
                  fs::copy_options::overwrite_existing);
  }
}

}  // namespace
}  // namespace virlo
