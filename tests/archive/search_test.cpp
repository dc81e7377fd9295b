// virlo-archive search and export on an archive of the small lists, end to
// end: a file found by a word of its description, by its name and by a part
// of it, by each filter; letters found whatever their case and accents; the
// text and JSON forms; nothing found; a query that cannot be parsed. And the
// ranking and the pages of a search that finds many entries.
#include "archive/search.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "archive/archive_support.h"
#include "archive/database.h"
#include "archive/query.h"

namespace virlo {
namespace {

namespace fs = std::filesystem;
using testing::run_archive;

class archive_search_run : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    work_ = new testing::temp_dir;
    testing::write_archive_fixture(work_->path() / "lists");
    const testing::run_result built = run_archive({"build", "lists"}, work_->path());
    ASSERT_EQ(built.status, 0) << built.err;
  }
  static void TearDownTestSuite() {
    delete work_;
    work_ = nullptr;
  }

  static testing::run_result search(std::vector<std::string> args) {
    args.insert(args.begin(), {"search", "archive.db"});
    return run_archive(args, work_->path());
  }

  // The "PATH:LINE" of each hit of `query`, in the order found.
  static std::vector<std::string> places(const std::string& query) {
    const testing::run_result run = search({query, "--limit", "100"});
    std::vector<std::string> found;
    for (std::size_t at = 0; at < run.out.size();) {
      const std::size_t end = run.out.find('\n', at);
      const std::string line = run.out.substr(at, end - at);
      if (line.starts_with("lists/")) found.push_back(line.substr(6, line.find(": ") - 6));
      at = end + 1;
    }
    return found;
  }

  static testing::temp_dir* work_;
};

testing::temp_dir* archive_search_run::work_ = nullptr;

std::vector<std::string> sorted(std::vector<std::string> places) {
  std::sort(places.begin(), places.end());
  return places;
}

TEST_F(archive_search_run, finds_by_words_names_and_each_filter) {
  const struct {
    const char* query;
    std::vector<std::string> found;  // sorted
  } cases[] = {
      {"nodelist",
       {"bbs/files.txt:14", "bbs/files.txt:17", "loose/harbour.lst:14", "loose/harbour.lst:17"}},
      {"pkz204g", {"bbs/files.txt:38", "loose/harbour.lst:38"}},
      {"PKZ204G.EXE", {"bbs/files.txt:38", "loose/harbour.lst:38"}},
      {"pkz*", {"bbs/files.txt:38", "loose/harbour.lst:38"}},
      {"name:pkz*", {"bbs/files.txt:38", "loose/harbour.lst:38"}},
      {"name:exe pkzip", {"bbs/files.txt:38", "loose/harbour.lst:38"}},
      {"\"standard zip archiver\"", {"bbs/files.txt:38", "loose/harbour.lst:38"}},
      {"\"zip standard archiver\"", {}},
      {"arj OR lha",
       {"bbs/files.txt:39", "bbs/files.txt:40", "loose/harbour.lst:39", "loose/harbour.lst:40"}},
      {"archiver -pkzip -free",
       {"bbs/files.txt:24", "bbs/files.txt:39", "loose/harbour.lst:24", "loose/harbour.lst:39"}},
      {"area:archivers",
       {"bbs/files.txt:38", "bbs/files.txt:39", "bbs/files.txt:40", "bbs/files.txt:42",
        "loose/harbour.lst:38", "loose/harbour.lst:39", "loose/harbour.lst:40",
        "loose/harbour.lst:42"}},
      {"list:club", {"club/list.txt:12", "club/list.txt:6", "club/list.txt:8"}},
      {"list:club description:tool", {"club/list.txt:6"}},
      {"after:1995", {"club/list.txt:8"}},
      {"after:1996-07-03 before:1996-07-05", {"club/list.txt:8"}},
      {"before:1994 list:club", {"club/list.txt:12"}},
      {"size>200K list:club", {"club/list.txt:12"}},
      {"size<=2K", {"bbs/files.txt:56", "club/list.txt:8", "loose/harbour.lst:56"}},
      {"size>=2048 size<2049", {"club/list.txt:8"}},
      // Case and accents folded: the list's bytes (code page 437) in UTF-8.
      {"CAFE", {"club/list.txt:8"}},
      {"caf\xC3\xA9", {"club/list.txt:8"}},
      {"SAGE", {"club/list.txt:8"}},
      {"s\xC3\xA4ge", {"club/list.txt:8"}},
      {"script", {"club/list.txt:6"}},
      {"\"double\" things", {"club/list.txt:6"}},
  };
  for (const auto& c : cases) EXPECT_EQ(sorted(places(c.query)), c.found) << c.query;
}

// A word in a file's name weighs more than the same word in a description.
TEST_F(archive_search_run, ranks_names_first) {
  const std::vector<std::string> found = places("doom");
  ASSERT_FALSE(found.empty());
  EXPECT_EQ(found.front(), "club/list.txt:12");
}

TEST_F(archive_search_run, prints_text_or_json_lines) {
  testing::run_result run = search({"caf\xC3\xA9"});
  EXPECT_EQ(run.out,
            "lists/club/list.txt:8: CAFE.ZIP  2,048  1996-07-04  [Tools] Filelist of club/list\n"
            "    Caf\xC3\xA9 menu for the s\xC3\xA4ge BBS\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);

  run = search({"tool1", "--json"});
  EXPECT_EQ(
      run.out,
      "{\"id\":\"club/list.txt:6\",\"list\":\"club/list.txt\",\"title\":\"Filelist of club/list\","
      "\"group\":\"_group undefined\",\"area\":\"Tools\",\"name\":\"TOOL1.ZIP\",\"size\":12345,"
      "\"date\":\"1995-03-15\",\"fields\":\"\",\"description\":\"Disk tool <script>alert(\\\"x\\\")"
      "</script> that does 'quoted' & \\\"double\\\" things\",\"line\":6}\n");
  rapidjson::Document hit;
  hit.Parse(run.out.c_str());
  ASSERT_FALSE(hit.HasParseError());
  EXPECT_EQ(std::string(hit["description"].GetString()), testing::hostile_description);
  EXPECT_EQ(run.status, 0);

  // The words of the query may be one argument or several; --limit cuts.
  run = search({"--limit", "1", "archiver", "for"});
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 2);
}

TEST_F(archive_search_run, nothing_found_and_bad_queries) {
  const struct {
    std::vector<std::string> args;
    const char* err;
    int status;
  } cases[] = {
      {{"nothing-like-this"}, "", 1},
      {{"size>1G"}, "", 1},
      {{"zip OR"},
       "virlo-archive: bad query: OR stands between two words; nothing follows it\n",
       2},
      {{"\"zip"}, "virlo-archive: bad query: the phrase \"zip has no closing quote\n", 2},
      {{"after:yesterday"},
       "virlo-archive: bad query: after: takes a date as YYYY-MM-DD, YYYY-MM or YYYY, not "
       "\"yesterday\"\n",
       2},
      {{"zip", "--limit", "0"},
       "virlo-archive: --limit takes a number from 1 to 10000, not \"0\"\n",
       2},
  };
  for (const auto& c : cases) {
    const testing::run_result run = search(c.args);
    EXPECT_EQ(run.out, "") << c.args[0];
    EXPECT_EQ(run.err, c.err) << c.args[0];
    EXPECT_EQ(run.status, c.status) << c.args[0];
  }
}

// The export: every entry of every list, one JSON object a line, in the
// order of the lists' paths and their lines.
TEST_F(archive_search_run, exports_every_entry_as_a_line_of_json) {
  const testing::run_result run = run_archive({"export", "archive.db"}, work_->path());
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  std::vector<std::string> ids;
  for (std::size_t at = 0; at < run.out.size();) {
    const std::size_t end = run.out.find('\n', at);
    rapidjson::Document entry;
    entry.Parse(run.out.substr(at, end - at).c_str());
    EXPECT_FALSE(entry.HasParseError()) << run.out.substr(at, end - at);
    if (!entry.HasParseError()) ids.push_back(entry["id"].GetString());
    at = end + 1;
  }
  ASSERT_EQ(ids.size(), 29u);
  // Every line matches docs/archive-entry.schema.json, where python3 can check it.
  const std::string python = testing::find_program("python3");
  if (!python.empty()) {
    testing::write_file(work_->path() / "entries.jsonl", run.out);
    const testing::run_result checked = testing::run_command(
        python,
        {"-c",
         "import json, sys\n"
         "try:\n    import jsonschema\nexcept ImportError:\n    sys.exit(0)\n"
         "schema = json.load(open(sys.argv[1], encoding='utf-8'))\n"
         "validator = jsonschema.Draft202012Validator(schema)\n"
         "bad = [e.message for line in open(sys.argv[2], encoding='utf-8')\n"
         "       for e in validator.iter_errors(json.loads(line))]\n"
         "print('\\n'.join(bad[:5]))\n"
         "sys.exit(1 if bad else 0)\n",
         (fs::path(VIRLO_SOURCE_DIR) / "docs" / "archive-entry.schema.json").string(),
         (work_->path() / "entries.jsonl").string()},
        work_->path());
    EXPECT_EQ(checked.status, 0) << checked.out << checked.err;
  }
  EXPECT_EQ(ids.front(), "bbs/files.txt:14");
  // A list's entries in the order of its document: the group "Fun" first.
  EXPECT_EQ(ids[13], "club/list.txt:12");
  EXPECT_EQ(ids[14], "club/list.txt:6");
  EXPECT_EQ(ids.back(), "loose/harbour.lst:56");
}

}  // namespace
}  // namespace virlo

namespace virlo {
namespace {

// A list of 1,500 entries that all hold the word "widget": a few in their
// file name, those of the second area in its name too, all in their
// description.
std::string widget_list() {
  std::string list;
  for (int area = 0; area < 2; ++area) {
    list += area == 0 ? "==== Area: Tools\r\nMany tools\r\n\r\n"
                      : "==== Area: Widget Box\r\nMore\r\n\r\n";
    for (int i = 0; i < 750; ++i) {
      const int n = area * 750 + i;
      char line[128];
      char name[16];
      if (n % 300 == 7) {
        std::snprintf(name, sizeof name, "WIDGET.%03d", n / 300);
      } else {
        std::snprintf(name, sizeof name, "FILE%d.ZIP", n);
      }
      std::snprintf(line, sizeof line, "%-13s%6d 01-%02d-97  A widget, number %d\r\n", name,
                    100000 + n, 1 + n % 28, n);
      list += line;
    }
  }
  return list;
}

// Past ranked_matches_max hits, entries with the word in their name come
// first, then the rest, each in the order of the list; the pages follow each
// other without a gap or a hit twice.
TEST(archive_search_many, names_first_and_pages_through_every_hit) {
  testing::temp_dir work;
  fs::create_directories(work.path() / "lists" / "w");
  testing::write_file(work.path() / "lists" / "w" / "widgets.txt", widget_list());
  testing::write_file(
      work.path() / "lists" / "w" / "virlo.cfg",
      "HEADER = ====\nNAMELINE = 1\nNAMETAG = Area:\nNAMELEN = 30\nTRAILER = ------\n"
      "FILESLINE = 4\nDESCRIPTIONCOLUMN = 31\nSIZES = yes\nDATEFORMAT = %m-%d-%y\n");
  ASSERT_EQ(run_archive({"build", "lists"}, work.path()).status, 0);
  database db((work.path() / "archive.db").string(), database::access::read_only);
  archive_search search(db);
  const search_query query = parse_query("widget");
  const search_page all = search.find(query, 2000, 0);
  ASSERT_EQ(all.hits.size(), 1500u);
  EXPECT_FALSE(all.more);
  std::vector<std::string> names;
  for (std::size_t i = 0; i < 5; ++i) names.push_back(all.hits[i].name);
  EXPECT_EQ(names, (std::vector<std::string>{"WIDGET.000", "WIDGET.001", "WIDGET.002", "WIDGET.003",
                                             "WIDGET.004"}));
  // Then the rest, in the order of the list.
  EXPECT_EQ(all.hits[5].name, "FILE0.ZIP");
  EXPECT_EQ(all.hits[5 + 746].name, "FILE749.ZIP");
  EXPECT_EQ(all.hits[5 + 747].name, "FILE750.ZIP");
  EXPECT_EQ(all.hits.back().name, "FILE1499.ZIP");
  // Page by page, the same hits in the same order.
  std::vector<std::string> paged;
  for (std::int64_t offset = 0;; offset += 97) {
    const search_page page = search.find(query, 97, offset);
    for (const search_hit& hit : page.hits)
      paged.push_back(hit.name + ":" + std::to_string(hit.line));
    if (!page.more) break;
  }
  std::vector<std::string> whole;
  for (const search_hit& hit : all.hits) whole.push_back(hit.name + ":" + std::to_string(hit.line));
  EXPECT_EQ(paged, whole);
  // With a filter too.
  const search_page small = search.find(parse_query("widget size<100010"), 100, 0);
  ASSERT_EQ(small.hits.size(), 10u);
  EXPECT_EQ(small.hits[0].name, "WIDGET.000");
  EXPECT_EQ(small.hits[1].name, "FILE0.ZIP");
}

}  // namespace
}  // namespace virlo
