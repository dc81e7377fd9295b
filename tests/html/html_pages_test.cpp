// The web pages as browsers and validators see them, end to end on the real
// program: every golden page and every page of the corpus lists passes the
// HTML validator (tidy), a corpus page holds every area and every line of
// entries that the IPF document holds, and in a real browser (headless
// Chromium) the filter hides the right rows when the address asks for it,
// and nothing when scripts are off. Each part is skipped where its tool or
// the corpus is missing; .ci/run installs the tools.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "base/console.h"
#include "config/configuration.h"
#include "io/file_list.h"
#include "reading/content_reader.h"
#include "scan/area_scan.h"
#include "support/test_support.h"

namespace virlo {
namespace {

namespace fs = std::filesystem;
using testing::read_file;
using testing::run_command;
using testing::run_virlo;
using testing::temp_dir;

// What tidy says of a page: nothing at all when it finds no error and no
// warning.
std::string tidy_findings(const std::string& tidy, const fs::path& page) {
  testing::run_result result =
      run_command(tidy, {"-errors", "-q", page.string()}, page.parent_path());
  if (result.status == 0 && result.out.empty() && result.err.empty()) return {};
  return "status " + std::to_string(result.status) + "\n" + result.out + result.err;
}

std::size_t count_of(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

// The lines of an output file, its CR LF line ends taken off.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// Every page of a golden case whose run is complete.
TEST(html_pages, every_golden_page_passes_the_validator) {
  const std::string tidy = testing::find_program("tidy");
  if (tidy.empty()) GTEST_SKIP() << "tidy is not installed";
  std::size_t pages = 0;
  for (const auto& entry : fs::recursive_directory_iterator(VIRLO_CASES_DIR)) {
    if (entry.path().extension() != ".html" || !entry.is_regular_file()) continue;
    if (entry.path().parent_path().filename() != "files") continue;  // outputs only
    // A run that failed leaves its last page unfinished.
    const fs::path expect = entry.path().parent_path().parent_path();
    if (std::stoi(read_file(expect / "status")) != 0) continue;
    EXPECT_EQ(tidy_findings(tidy, entry.path()), "") << entry.path();
    ++pages;
  }
  EXPECT_GE(pages, 10u);
}

// The corpus of real lists beside the project, when it is there.
fs::path corpus_folder() { return fs::path(VIRLO_SOURCE_DIR).parent_path() / "shared" / "corpus"; }

struct entry_counts {
  std::size_t areas = 0;
  std::size_t file_entries = 0;
  std::size_t other_lines = 0;
};

// What the reading core finds in a list: areas, file entries and the other
// lines that are written.
entry_counts read_entries(const fs::path& list_path, const fs::path& config_path) {
  testing::captured_console console;
  line_reader config_file;
  EXPECT_TRUE(config_file.open(config_path.string(), read_mode::text));
  configuration config = read_configuration(config_file, config_path.string(), console.out());
  file_list list;
  EXPECT_TRUE(list.open(list_path.string()));
  scan_result scan = scan_areas(list, config.layout, config.groups, console.out());
  entry_counts counts;
  counts.areas = scan.areas.size();
  content_reader content(list, config.layout);
  for (const area_entry& area : scan.areas) {
    content.start_area(area);
    for (std::string_view line; content.next_intro_line(line);) {
    }
    entry_line entry;
    for (entry_kind kind; (kind = content.next_entry(entry)) != entry_kind::end;) {
      if (kind == entry_kind::file_entry) ++counts.file_entries;
      if (kind == entry_kind::other) ++counts.other_lines;
    }
  }
  return counts;
}

// Each corpus list as a page and as an IPF document: the page has every area
// (an <h2> section of the document) and every line of entries (a non-empty
// ":dt." term: a file entry or an other line) of the document, its file rows
// are the file entries the reading core finds, and it passes the validator.
TEST(html_pages, corpus_pages_hold_every_area_and_entry_of_the_document) {
  const fs::path corpus = corpus_folder();
  if (!fs::is_directory(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
  const std::string tidy = testing::find_program("tidy");
  std::size_t lists = 0;
  for (const auto& folder : fs::directory_iterator(corpus)) {
    if (!fs::exists(folder.path() / "list.txt")) continue;
    const std::string name = folder.path().filename().string();
    temp_dir work;
    fs::copy_file(folder.path() / "list.txt", work.path() / "list.txt");
    fs::copy_file(folder.path() / "virlo.cfg", work.path() / "virlo.cfg");
    testing::run_result ipf_run = run_virlo({"list.txt"}, work.path());
    testing::run_result html_run = run_virlo({"list.txt", "/html"}, work.path());
    ASSERT_EQ(ipf_run.status, 0) << name << ipf_run.err;
    ASSERT_EQ(html_run.status, 0) << name << html_run.err;

    std::size_t ipf_areas = 0, ipf_terms = 0;
    for (const std::string& line : lines_of(read_file(work.path() / "list.ipf"))) {
      if (line.starts_with(":h2.")) ++ipf_areas;
      if (line.starts_with(":dt.") && line.size() > 4) ++ipf_terms;
    }
    const std::string page = read_file(work.path() / "list.html");
    const std::size_t html_areas = count_of(page, "<section class=\"area\"");
    const std::size_t html_rows = count_of(page, "<tr>") + count_of(page, "<tr class=\"x\">");
    const std::size_t html_files = count_of(page, "<tr><td class=\"t\">");
    const entry_counts read = read_entries(work.path() / "list.txt", work.path() / "virlo.cfg");

    EXPECT_EQ(html_areas, ipf_areas) << name;
    EXPECT_EQ(html_areas, read.areas) << name;
    EXPECT_EQ(html_rows, ipf_terms) << name;
    EXPECT_EQ(html_files, read.file_entries) << name;
    EXPECT_EQ(html_rows, read.file_entries + read.other_lines) << name;
    // The longest description is the same list text in both.
    const std::string longest = "\n longest file-description: ";
    auto first_number = [&](const std::string& out) {
      std::size_t at = out.find(longest);
      return at == std::string::npos ? std::string()
                                     : out.substr(at, out.find(' ', at + longest.size()) - at);
    };
    EXPECT_EQ(first_number(html_run.out), first_number(ipf_run.out)) << name;
    std::cout << "[ corpus   ] " << name << ": " << html_areas << " areas, " << html_files
              << " file entries, " << html_rows - html_files << " other lines\n";
    if (!tidy.empty()) {
      EXPECT_EQ(tidy_findings(tidy, work.path() / "list.html"), "") << name;
    }
    ++lists;
  }
  EXPECT_EQ(lists, 5u);
  if (tidy.empty()) GTEST_SKIP() << "counted; tidy is not installed to validate";
}

// One row of a page as the browser left it.
struct shown_row {
  bool hidden = false;
  std::string text;  // without tags, in lower case
};

std::string without_tags(std::string_view html) {
  std::string text;
  bool in_tag = false;
  for (char c : html) {
    if (c == '<') in_tag = true;
    if (!in_tag) text += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c == '>') in_tag = false;
  }
  return text;
}

// The rows and area sections of a DOM dump, in order.
std::vector<shown_row> rows_of(const std::string& dom, const std::string& open = "<tr",
                               const std::string& close = "</tr>") {
  std::vector<shown_row> rows;
  for (std::size_t at = dom.find(open); at != std::string::npos; at = dom.find(open, at + 1)) {
    const std::size_t tag_end = dom.find('>', at);
    const std::size_t end = dom.find(close, tag_end);
    shown_row row;
    row.hidden = dom.substr(at, tag_end - at).find(" hidden") != std::string::npos;
    row.text = without_tags(dom.substr(tag_end + 1, end - tag_end - 1));
    rows.push_back(row);
  }
  return rows;
}

class browser_test : public ::testing::Test {
 protected:
  void SetUp() override {
    chromium_ = testing::find_program("chromium");
    if (chromium_.empty()) GTEST_SKIP() << "chromium is not installed";
    fs::copy_file(fs::path(VIRLO_SOURCE_DIR) / "examples" / "files.txt",
                  work_.path() / "files.txt");
    fs::copy_file(fs::path(VIRLO_SOURCE_DIR) / "examples" / "virlo.cfg",
                  work_.path() / "virlo.cfg");
    testing::run_result run =
        run_virlo({"files.txt", "The Harbour Light BBS", "/html"}, work_.path());
    ASSERT_EQ(run.status, 0) << run.err;
  }

  // Runs headless Chromium on the page with `arguments` before its address,
  // which ends in `fragment`; gives what it prints on standard output.
  std::string chromium(std::vector<std::string> arguments, const std::string& fragment) {
    testing::run_result result = testing::run_chromium(
        chromium_, arguments, "file://" + (work_.path() / "files.html").string() + fragment,
        work_.path());
    EXPECT_EQ(result.status, 0) << result.err;
    return result.out;
  }

  std::string chromium_;
  temp_dir work_;
};

TEST_F(browser_test, filter_from_the_address_hides_the_rows_without_every_word) {
  struct {
    std::string fragment;
    std::vector<std::string> words;  // in lower case
    std::size_t shown;
  } cases[] = {
      {"#q=zip", {"zip"}, 8},
      {"#q=DOS%20reader", {"dos", "reader"}, 1},
      {"#q=os%2F2+qwk", {"os/2", "qwk"}, 1},
      {"#q=nothing-like-this", {"nothing-like-this"}, 0},
  };
  for (const auto& c : cases) {
    const std::string dom = chromium({"--dump-dom"}, c.fragment);
    std::vector<shown_row> rows = rows_of(dom);
    ASSERT_EQ(rows.size(), 14u) << c.fragment;  // 13 files and one other line
    std::size_t shown = 0;
    for (const shown_row& row : rows) {
      bool matches = std::all_of(c.words.begin(), c.words.end(), [&](const std::string& word) {
        return row.text.find(word) != std::string::npos;
      });
      EXPECT_EQ(row.hidden, !matches) << c.fragment << ": " << row.text;
      shown += matches ? 1 : 0;
    }
    EXPECT_EQ(shown, c.shown) << c.fragment;
    // An area is hidden exactly when none of its rows is shown.
    for (const shown_row& area : rows_of(dom, "<section class=\"area\"", "</section>")) {
      bool any = std::any_of(rows.begin(), rows.end(), [&](const shown_row& row) {
        return !row.hidden && area.text.find(row.text) != std::string::npos;
      });
      EXPECT_EQ(area.hidden, !any) << c.fragment << ": " << area.text.substr(0, 80);
    }
    EXPECT_NE(dom.find("<div id=\"filter\" role=\"search\">"), std::string::npos) << c.fragment;
  }
}

// A browser without scripts sees the page as written; the same page with its
// script element taken out shows that: every row, and no filter box.
TEST_F(browser_test, without_scripts_the_page_is_whole_and_shows_no_filter) {
  const fs::path page = work_.path() / "files.html";
  std::string html = read_file(page);
  const std::size_t script = html.find("<script>");
  ASSERT_NE(script, std::string::npos);
  html.erase(script, html.find("</script>", script) + 9 - script);
  testing::write_file(page, html);
  const std::string dom = chromium({"--dump-dom"}, "#q=zip");
  std::vector<shown_row> rows = rows_of(dom);
  ASSERT_EQ(rows.size(), 14u);
  for (const shown_row& row : rows) EXPECT_FALSE(row.hidden) << row.text;
  EXPECT_NE(dom.find("<div id=\"filter\" role=\"search\" hidden=\"\">"), std::string::npos);
}

// A list whose lines are far wider than a phone: a long intro line, a long
// word in a description, and a long line among the files.
const char* const wide_list =
    "The Narrow BBS\r\n"
    "====\r\n"
    " Area 1 : Games\r\n"
    "====\r\n"
    " Games for every machine: ------------------------------------------------------"
    "--------------------------------------------------------------------------------\r\n"
    "\r\n"
    "PACMAN.ZIP    3456  01-03-93  Eat the dots, from http://files.example/games/arcade/"
    "classics/pacman/version-two/with-sources/and-more.zip\r\n"
    "                              and run from the ghosts\r\n"
    "\r\n"
    "                              Stray words of a description after an empty line, "
    "and_one_word_that_runs_on_and_on_without_a_blank_for_a_hundred_characters_or_so\r\n"
    "TETRIS.ZIP    4567  01-04-93  Falling blocks\r\n";

const char* const wide_config =
    "HEADER = ====\r\nNAMELINE = 2\r\nNAMETAG =  :\r\nNAMELEN = 40\r\nFILESLINE = 6\r\n"
    "DESCRIPTIONCOLUMN = 32\r\n";

// The page in a frame 390 pixels wide, as a phone shows it (headless
// Chromium keeps its window at least 500 wide); the frame is of the same
// origin (srcdoc), so the page around it measures it once it has loaded.
std::string in_narrow_frame(const std::string& page) {
  std::string quoted;
  for (char c : page) {
    if (c == '&') {
      quoted += "&amp;";
    } else if (c == '"') {
      quoted += "&quot;";
    } else {
      quoted += c;
    }
  }
  return R"(<!DOCTYPE html><html><head><meta charset="utf-8"><title>frame</title></head>
<body style="margin:0"><iframe id="page" style="border:0;width:390px;height:800px" srcdoc=")" +
         quoted + R"("></iframe>
<script>
window.addEventListener("load", function () {
  var w = document.getElementById("page").contentWindow, d = w.document, root = d.documentElement;
  var pre = d.querySelector("pre.intro"), widest = 0;
  [].forEach.call(d.querySelectorAll("table, tr, td"), function (e) {
    widest = Math.max(widest, Math.ceil(e.getBoundingClientRect().right));
  });
  document.body.setAttribute("data-narrow", [w.innerWidth, root.clientWidth, root.scrollWidth,
    pre.clientWidth, pre.scrollWidth, Math.ceil(pre.getBoundingClientRect().right),
    w.getComputedStyle(pre).overflowX, widest].join(" "));
});
</script></body></html>
)";
}

// On a phone the page keeps the window's width: a preformatted block wider
// than the window scrolls inside its own box, and the table of files (its
// long descriptions and other lines wrapped) stays within the window; on
// the plain page and on the page with sizes and dates.
TEST(narrow_window, the_page_keeps_the_width_of_the_window) {
  const std::string chromium = testing::find_program("chromium");
  if (chromium.empty()) GTEST_SKIP() << "chromium is not installed";
  for (const std::string keys : {"", "SIZES = yes\r\nDATEFORMAT = %m-%d-%y\r\n"}) {
    temp_dir work;
    testing::write_file(work.path() / "files.txt", wide_list);
    testing::write_file(work.path() / "virlo.cfg", wide_config + keys);
    ASSERT_EQ(run_virlo({"files.txt", "/html"}, work.path()).status, 0) << keys;
    testing::write_file(work.path() / "narrow.html",
                        in_narrow_frame(read_file(work.path() / "files.html")));
    const testing::run_result run = testing::run_chromium(
        chromium, {"--dump-dom"}, "file://" + (work.path() / "narrow.html").string(), work.path());
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string mark = "data-narrow=\"";
    const std::size_t at = run.out.find(mark);
    ASSERT_NE(at, std::string::npos) << keys;
    std::istringstream measured(
        run.out.substr(at + mark.size(), run.out.find('"', at + mark.size()) - at - mark.size()));
    int window = 0, client = 0, document = 0, pre_client = 0, pre_scroll = 0, pre_right = 0;
    int widest = 0;
    std::string pre_overflow;
    measured >> window >> client >> document >> pre_client >> pre_scroll >> pre_right >>
        pre_overflow >> widest;
    ASSERT_TRUE(measured) << keys << run.out.substr(at, 200);
    EXPECT_EQ(window, 390) << keys;
    EXPECT_LE(document, client) << keys << ": the page is wider than the window";
    EXPECT_GT(pre_scroll, pre_client) << keys;
    EXPECT_EQ(pre_overflow, "auto") << keys;
    EXPECT_LE(pre_right, client) << keys;
    EXPECT_LE(widest, client) << keys << ": the table is wider than the window";
  }
}

// A screenshot of the example page, in the build folder; with
// VIRLO_UPDATE_SCREENSHOT=1 it becomes the README's docs/html-page.png.
TEST_F(browser_test, screenshot_of_the_example) {
  const fs::path shot = fs::path(VIRLO_BINARY).parent_path() / "html-page.png";
  fs::remove(shot);
  chromium({"--hide-scrollbars", "--window-size=1000,1250", "--screenshot=" + shot.string()}, "");
  ASSERT_TRUE(fs::exists(shot));
  const std::string png = read_file(shot);
  ASSERT_GT(png.size(), 10000u);
  EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1A\n");
  if (std::getenv("VIRLO_UPDATE_SCREENSHOT") != nullptr) {
    fs::create_directories(fs::path(VIRLO_SOURCE_DIR) / "docs");
    fs::copy_file(shot, fs::path(VIRLO_SOURCE_DIR) / "docs" / "html-page.png",
                  fs::copy_options::overwrite_existing);
  }
}

}  // namespace
}  // namespace virlo
