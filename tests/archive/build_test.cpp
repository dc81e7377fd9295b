// virlo-archive build on a folder of small lists, end to end: what it says
// of each file, that the archive holds for each list exactly the catalogue
// that virlo /json writes of it, builds again (unchanged, touched, changed,
// configuration changed, removed, added), and builds stopped part way by a
// full disk: the archive stays as it was before the list being read.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "archive/archive_schema.h"
#include "archive/archive_support.h"
#include "archive/database.h"

namespace virlo {
namespace {

namespace fs = std::filesystem;
using testing::read_file;
using testing::run_archive;
using testing::temp_dir;
using testing::write_file;

const std::string first_build_output =
    "lists/junk/alone.json: skipped: no configuration can be suggested: No line in the list "
    "looks like a file entry: a file name from column 1 or after a few blanks (with an "
    "extension, or in capitals with a size or date after it), then blanks and more text.\n"
    "lists/junk/empty.txt: skipped: the list is empty\n"
    "lists/junk/picture.bin: skipped: the file is not text: 224 of its first 2,048 bytes are NUL "
    "bytes or other control characters\n"
    "lists/junk/pipe: skipped: not a regular file\n"
    "lists/junk/wide.txt: skipped: the list is UTF-16; convert it, for example with `iconv -f "
    "UTF-16 -t CP437`\n"
    "archive.db: 3 read, 0 unchanged, 5 skipped, 0 removed; 3 lists, 12 areas, 29 files in the "
    "archive (5 skipped)\n";

// A file entry as the catalogue and the archive give it.
struct entry_text {
  std::string area;
  std::string name;
  std::string size;  // "null" or digits
  std::string date;
  std::string fields;
  std::string description;
  std::string url;
  std::int64_t line = 0;

  friend bool operator==(const entry_text&, const entry_text&) = default;
};

std::ostream& operator<<(std::ostream& out, const entry_text& entry) {
  return out << entry.area << "|" << entry.name << "|" << entry.size << "|" << entry.date << "|"
             << entry.fields << "|" << entry.description << "|" << entry.url << "|" << entry.line;
}

std::string json_text(const rapidjson::Value& value) {
  if (value.IsNull()) return "null";
  if (value.IsInt64()) return std::to_string(value.GetInt64());
  return std::string(value.GetString(), value.GetStringLength());
}

// The entries of the catalogue that virlo /json writes of `list` with
// `config`, area by area in the order of the document.
std::vector<entry_text> catalogue_entries(const fs::path& list, const std::string& config,
                                          std::int64_t& areas) {
  temp_dir work;
  fs::copy_file(list, work.path() / "list.txt");
  write_file(work.path() / "virlo.cfg", config);
  const testing::run_result run = testing::run_virlo({"list.txt", "/json"}, work.path());
  EXPECT_EQ(run.status, 0) << run.err;
  rapidjson::Document catalogue;
  catalogue.Parse(read_file(work.path() / "list.json").c_str());
  std::vector<entry_text> entries;
  areas = 0;
  for (const auto& group : catalogue["groups"].GetArray()) {
    for (const auto& area : group["areas"].GetArray()) {
      ++areas;
      for (const auto& file : area["files"].GetArray()) {
        entries.push_back(
            {json_text(area["name"]), json_text(file["name"]), json_text(file["size"]),
             json_text(file["date"]), json_text(file["fields"]), json_text(file["description"]),
             file.HasMember("url") ? json_text(file["url"]) : "null", file["line"].GetInt64()});
      }
    }
  }
  return entries;
}

std::vector<entry_text> archive_entries(database& db, const std::string& path,
                                        std::int64_t& areas) {
  statement count(db, "SELECT areas FROM lists WHERE path = ?1");
  count.bind(1, std::string_view(path));
  areas = count.step() ? count.integer(0) : -1;
  statement rows(
      db,
      "SELECT a.name, f.name, coalesce(f.size, 'null'), coalesce(f.date, 'null'), f.fields,"
      " f.description, coalesce(f.url, 'null'), f.line FROM files f"
      " JOIN areas a ON a.id = f.area_id JOIN lists l ON l.id = f.list_id"
      " WHERE l.path = ?1 ORDER BY f.id");
  rows.bind(1, std::string_view(path));
  std::vector<entry_text> entries;
  while (rows.step()) {
    entries.push_back({std::string(rows.text(0)), std::string(rows.text(1)),
                       std::string(rows.text(2)), std::string(rows.text(3)),
                       std::string(rows.text(4)), std::string(rows.text(5)),
                       std::string(rows.text(6)), rows.integer(7)});
  }
  return entries;
}

// What SQLite and the full-text index say of the archive's consistency.
void expect_consistent(const fs::path& archive) {
  database db(archive.string(), database::access::read_write);
  statement check(db, "PRAGMA integrity_check");
  ASSERT_TRUE(check.step());
  EXPECT_EQ(check.text(0), "ok");
  // The index holds exactly the text of the files' rows.
  EXPECT_NO_THROW(db.execute("INSERT INTO file_index (file_index) VALUES ('integrity-check')"));
}

std::string one_value(const fs::path& archive, sql_text sql) {
  database db(archive.string(), database::access::read_only);
  statement query(db, sql);
  return query.step() ? std::string(query.text(0)) : "(none)";
}

class archive_build : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::write_archive_fixture(lists());
    ASSERT_EQ(::mkfifo((lists() / "junk" / "pipe").c_str(), 0600), 0);
    // Neither a hidden file or folder nor a configuration is a list.
    fs::create_directories(lists() / ".git");
    write_file(lists() / ".git" / "HEAD", "ref: refs/heads/main\n");
    write_file(lists() / "junk" / ".hidden.txt", "not a list\n");
    write_file(lists() / "junk" / "other.cfg", "HEADER = ====\n");
    // Nor is what virlo wrote of a list beside it; a file of such a name
    // without its list is taken.
    for (const char* output :
         {"files.are", "files.grp", "files.IPF", "files.json", "files-01.html", "virlo02.ipf"}) {
      write_file(lists() / "bbs" / output, "written by virlo\n");
    }
    write_file(lists() / "junk" / "alone.json", "{}\n");
  }

  fs::path lists() const { return work_.path() / "lists"; }
  fs::path archive() const { return work_.path() / "archive.db"; }
  testing::run_result build() { return run_archive({"build", "lists"}, work_.path()); }

  temp_dir work_;
};

TEST_F(archive_build, reads_every_list_and_says_why_it_skips_the_rest) {
  const testing::run_result run = build();
  EXPECT_EQ(run.out, first_build_output);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
  expect_consistent(archive());
  EXPECT_EQ(one_value(archive(),
                      "SELECT group_concat(path || ' ' || config_source, ', ') FROM"
                      " (SELECT * FROM lists ORDER BY path)"),
            "bbs/files.txt NAME.cfg, club/list.txt virlo.cfg, junk/alone.json suggested, "
            "junk/empty.txt suggested, "
            "junk/picture.bin suggested, junk/pipe suggested, junk/wide.txt suggested, "
            "loose/harbour.lst suggested");
  // The suggested configuration is kept, with its doubts.
  EXPECT_EQ(
      one_value(archive(),
                "SELECT substr(config_text, 1, 23) FROM lists WHERE path = 'loose/harbour.lst'"),
      "; Configuration suggest");
}

// Each list holds in the archive the areas and the files, field for field,
// of the catalogue virlo /json writes of it with its configuration.
TEST_F(archive_build, holds_for_each_list_the_catalogue_virlo_writes) {
  ASSERT_EQ(build().status, 0);
  database db(archive().string(), database::access::read_only);
  for (const testing::fixture_list& list : testing::fixture_lists()) {
    std::string config;
    if (list.configuration.empty()) {
      statement suggested(db, "SELECT config_text FROM lists WHERE path = ?1");
      suggested.bind(1, std::string_view(list.path));
      ASSERT_TRUE(suggested.step());
      config = suggested.blob(0);
      // The configuration the checker suggests, byte for byte.
      const testing::run_result suggestion = testing::run_command(
          VIRLO_CHECK_BINARY, {"--suggest", "lists/" + list.path}, work_.path());
      EXPECT_EQ(config, suggestion.out);
    } else {
      config = read_file(lists() / list.configuration);
    }
    std::int64_t catalogue_areas = 0;
    std::int64_t archive_areas = 0;
    const std::vector<entry_text> expected =
        catalogue_entries(lists() / list.path, config, catalogue_areas);
    const std::vector<entry_text> held = archive_entries(db, list.path, archive_areas);
    EXPECT_EQ(archive_areas, catalogue_areas) << list.path;
    EXPECT_EQ(held, expected) << list.path;
    EXPECT_FALSE(expected.empty()) << list.path;
  }
}

// Building again reads only what changed: a list touched but not changed is
// hashed and kept, a changed list or configuration is read again, a list
// that is gone is taken out, a new one read.
TEST_F(archive_build, again_reads_only_what_changed) {
  ASSERT_EQ(build().status, 0);
  const sql_text unchanged_ids =
      "SELECT group_concat(path || '=' || id, ' ') FROM lists WHERE path LIKE 'junk/%'";
  const std::string first_ids = one_value(archive(), unchanged_ids);

  struct step {
    const char* what;
    void (*change)(const fs::path& lists);
    const char* summary;
  } steps[] = {
      {"nothing", [](const fs::path&) {},
       "archive.db: 0 read, 8 unchanged, 0 skipped, 0 removed; 3 lists, 12 areas, 29 files in the "
       "archive (5 skipped)\n"},
      {"touched",
       [](const fs::path& lists) {
         struct timespec later[2] = {{0, UTIME_NOW}, {0, UTIME_NOW}};
         ::utimensat(AT_FDCWD, (lists / "bbs" / "files.txt").c_str(), later, 0);
       },
       "archive.db: 0 read, 8 unchanged, 0 skipped, 0 removed; 3 lists, 12 areas, 29 files in the "
       "archive (5 skipped)\n"},
      {"a list changed",
       [](const fs::path& lists) {
         std::string list = read_file(lists / "club" / "list.txt");
         list.insert(list.find("------"), "QUAKE.ZIP    400000 06-22-96  Quake shareware\r\n");
         write_file(lists / "club" / "list.txt", list);
       },
       "archive.db: 1 read, 7 unchanged, 0 skipped, 0 removed; 3 lists, 12 areas, 30 files in the "
       "archive (5 skipped)\n"},
      {"a configuration changed",
       [](const fs::path& lists) {
         std::string config = read_file(lists / "bbs" / "files.cfg");
         config.erase(config.find("LINK ="),
                      config.find('\n', config.find("LINK =")) + 1 - config.find("LINK ="));
         write_file(lists / "bbs" / "files.cfg", config);
       },
       "archive.db: 1 read, 7 unchanged, 0 skipped, 0 removed; 3 lists, 12 areas, 30 files in the "
       "archive (5 skipped)\n"},
      {"a list removed", [](const fs::path& lists) { fs::remove(lists / "loose" / "harbour.lst"); },
       "archive.db: 0 read, 7 unchanged, 0 skipped, 1 removed; 2 lists, 7 areas, 17 files in the "
       "archive (5 skipped)\n"},
      {"a list added",
       [](const fs::path& lists) {
         fs::create_directories(lists / "more");
         fs::copy_file(lists / "club" / "list.txt", lists / "more" / "club2.txt");
         fs::copy_file(lists / "club" / "virlo.cfg", lists / "more" / "club2.cfg");
       },
       "archive.db: 1 read, 7 unchanged, 0 skipped, 0 removed; 3 lists, 9 areas, 21 files in the "
       "archive (5 skipped)\n"},
  };
  for (const step& s : steps) {
    s.change(lists());
    const testing::run_result run = build();
    EXPECT_EQ(run.out, s.summary) << s.what;
    EXPECT_EQ(run.status, 0) << s.what << run.err;
    expect_consistent(archive());
  }
  // The files that never changed kept their rows; the configuration read
  // again holds no LINK, so no file has an address.
  EXPECT_EQ(one_value(archive(), unchanged_ids), first_ids);
  EXPECT_EQ(one_value(archive(), "SELECT count(*) FROM files WHERE url IS NOT NULL"), "0");
  EXPECT_EQ(
      run_archive({"search", "archive.db", "quake"}, work_.path()).out,
      "lists/club/list.txt:13: QUAKE.ZIP  400,000  1996-06-22  [Games] Filelist of club/list\n"
      "    Quake shareware\n"
      "lists/more/club2.txt:13: QUAKE.ZIP  400,000  1996-06-22  [Games] Filelist of more/club2\n"
      "    Quake shareware\n");
}

// A list of a few thousand entries, in the club's layout.
std::string large_list() {
  std::string list = "==== Area: Many\r\nA lot of files\r\n\r\n";
  for (int i = 0; i < 3000; ++i) {
    char line[128];
    std::snprintf(line, sizeof line, "FILE%04d.ZIP %6d 01-%02d-97  Generated file number %d\r\n", i,
                  100000 + i, 1 + i % 28, i);
    list += line;
  }
  return list;
}

// A build that the full disk stops in the middle of a list: killed by the
// signal (SIGXFSZ), or, with the signal ignored, failing on the write. Either
// way the archive is as before: the list is not in it, the others are, the
// database and its index are sound; the next build reads the list.
TEST_F(archive_build, stopped_by_a_full_disk_leaves_the_archive_as_before_the_list) {
  ASSERT_EQ(build().status, 0);
  fs::create_directories(lists() / "zz");
  write_file(lists() / "zz" / "many.txt", large_list());
  fs::copy_file(lists() / "club" / "virlo.cfg", lists() / "zz" / "virlo.cfg");
  const std::string before = one_value(
      archive(),
      "SELECT group_concat(path || '=' || id || '/' || coalesce(files, 0), ' ') FROM lists");

  const testing::run_result killed =
      testing::run_archive_limited({"build", "lists"}, work_.path(), 64 * 1024, false);
  EXPECT_EQ(killed.status, 128 + SIGXFSZ) << killed.out << killed.err;
  EXPECT_EQ(
      one_value(
          archive(),
          "SELECT group_concat(path || '=' || id || '/' || coalesce(files, 0), ' ') FROM lists"),
      before);
  expect_consistent(archive());

  const testing::run_result failed =
      testing::run_archive_limited({"build", "lists"}, work_.path(), 64 * 1024, true);
  EXPECT_EQ(failed.status, 2);
  EXPECT_EQ(failed.out, "");
  EXPECT_EQ(failed.err, "virlo-archive: cannot use the archive archive.db: disk I/O error\n");
  EXPECT_EQ(
      one_value(
          archive(),
          "SELECT group_concat(path || '=' || id || '/' || coalesce(files, 0), ' ') FROM lists"),
      before);
  expect_consistent(archive());

  const testing::run_result again = build();
  EXPECT_EQ(
      again.out,
      "archive.db: 1 read, 8 unchanged, 0 skipped, 0 removed; 4 lists, 13 areas, 3,029 files in "
      "the archive (5 skipped)\n");
  expect_consistent(archive());
}

}  // namespace
}  // namespace virlo
