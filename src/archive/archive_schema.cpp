/*
 * Opening either leads to a database that has passed the same two header checks or throws
 * archive_error. For a build, an empty database is first given its tables, then checked like an
 * old one, and only then tuned for writing. For reading, the file must exist and nothing is
 * created.
 */
#include "archive/archive_schema.h"

#include <sys/stat.h>

#include "archive/archive_error.h"
#include "base/text.h"

namespace virlo {
namespace {

// "VRLA" in the database header, and the version of the tables.
constexpr std::int64_t application_id = 0x56524C41;
// Stands a second time in schema_sql as user_version, as application_id does in decimal
// (0x56524C41 is 1448234049). Change each pair together, or a fresh archive fails check_archive
// straight after its creation.
constexpr std::int64_t schema_version = 1;

// One transaction, so a build stopped here leaves no half-made tables and the next one starts
// again. Both indexes are external-content FTS5 tables: they hold no text of their own and no
// trigger feeds them, so whoever writes or deletes rows of files must keep them in step.
const sql_text schema_sql = R"sql(
BEGIN;
PRAGMA application_id = 1448234049;
PRAGMA user_version = 1;
CREATE TABLE lists (
  id INTEGER PRIMARY KEY,
  path TEXT NOT NULL UNIQUE,
  name TEXT NOT NULL,
  size INTEGER NOT NULL,
  modified INTEGER NOT NULL,
  hash TEXT NOT NULL,
  config_source TEXT NOT NULL,
  config_path TEXT,
  config_text BLOB,
  reader TEXT NOT NULL,
  reason TEXT,
  title TEXT,
  doubts TEXT,
  warnings INTEGER,
  notes INTEGER,
  findings TEXT,
  areas INTEGER,
  files INTEGER,
  bytes INTEGER,
  first_date TEXT,
  last_date TEXT,
  content BLOB
);
CREATE TABLE areas (
  id INTEGER PRIMARY KEY,
  list_id INTEGER NOT NULL,
  group_name TEXT NOT NULL,
  name TEXT NOT NULL,
  intro TEXT NOT NULL
);
CREATE INDEX areas_of_list ON areas (list_id);
CREATE TABLE files (
  id INTEGER PRIMARY KEY,
  list_id INTEGER NOT NULL,
  area_id INTEGER NOT NULL,
  name TEXT NOT NULL,
  size INTEGER,
  date TEXT,
  fields TEXT NOT NULL,
  description TEXT NOT NULL,
  url TEXT,
  line INTEGER NOT NULL
);
CREATE INDEX files_of_list ON files (list_id);
CREATE VIEW file_text AS
  SELECT files.id AS id, files.list_id AS list_id, files.name AS name,
         files.description AS description, areas.name AS area,
         lists.name AS list
  FROM files JOIN areas ON areas.id = files.area_id JOIN lists ON lists.id = files.list_id;
CREATE VIRTUAL TABLE file_index USING fts5 (
  name, description, area, list,
  content = 'file_text', content_rowid = 'id',
  tokenize = 'unicode61 remove_diacritics 2'
);
INSERT INTO file_index (file_index, rank) VALUES ('rank', 'bm25(4.0, 1.0, 2.0, 1.0)');
CREATE VIRTUAL TABLE name_index USING fts5 (
  name, content = 'files', content_rowid = 'id',
  tokenize = 'unicode61 remove_diacritics 2'
);
CREATE TABLE meta (key TEXT PRIMARY KEY, value TEXT NOT NULL);
COMMIT;
)sql";

bool file_exists(const std::string& path) {
  struct stat status;
  return ::stat(path.c_str(), &status) == 0;
}

// Gives the first column of the first row, and 0 when there is no row.
std::int64_t pragma_value(database& db, sql_text sql) {
  statement query(db, sql);
  return query.step() ? query.integer(0) : 0;
}

void check_archive(database& db) {
  if (pragma_value(db, "PRAGMA application_id") != application_id) {
    throw archive_error(concat(db.path(), ": not an archive of virlo-archive"));
  }
  if (pragma_value(db, "PRAGMA user_version") != schema_version) {
    throw archive_error(concat(db.path(), ": an archive of another version of virlo-archive"));
  }
}

}  // namespace

database open_archive_for_build(const std::string& path) {
  database db(path, database::access::read_write);
  // A file of SQLite that is not yet anything is made an archive; any other
  // is left alone.
  if (pragma_value(db, "PRAGMA application_id") == 0 &&
      pragma_value(db, "SELECT count(*) FROM sqlite_schema") == 0) {
    // Comes before the tables and outside their transaction: SQLite fixes the page size once the
    // database has content or is in WAL mode, and cannot enter WAL mode inside a transaction.
    db.execute("PRAGMA page_size = 8192; PRAGMA journal_mode = WAL");
    db.execute(schema_sql);
  }
  check_archive(db);
  // Apart from the journal mode these settings last only as long as the connection, so each build
  // sets them. The cache is 16384 KiB; a checkpoint comes at 8192 pages, 64 MiB with pages of 8192
  // bytes.
  db.execute(
      "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA cache_size = -16384;"
      " PRAGMA temp_store = MEMORY; PRAGMA wal_autocheckpoint = 8192");
  return db;
}

database open_archive_for_reading(const std::string& path) {
  if (!file_exists(path)) {
    throw archive_error(
        concat(path, ": no such archive (virlo-archive build DIR -o ", path, " makes one)"));
  }
  database db(path, database::access::read_only);
  check_archive(db);
  return db;
}

}  // namespace virlo
