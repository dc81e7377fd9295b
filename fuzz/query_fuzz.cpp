// The archive's query parser on arbitrary inputs.
//
// Input: the query as typed. A query is either refused with a query_error or
// parsed into an expression that SQLite's FTS5 takes without an error, on a
// real index of the archive's columns and tokenizer; the filters are sound
// (sizes from 0 up, dates as YYYY-MM-DD).
#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "archive/query.h"

namespace {

// The index, made once: one row to find.
sqlite3_stmt* search_statement() {
  static sqlite3_stmt* search = [] {
    sqlite3* db = nullptr;
    if (sqlite3_open(":memory:", &db) != SQLITE_OK) __builtin_trap();
    if (sqlite3_exec(db,
                     "CREATE VIRTUAL TABLE file_index USING fts5(name, description, area, list,"
                     " tokenize = 'unicode61 remove_diacritics 2');"
                     "INSERT INTO file_index VALUES ('PKZ204G.EXE', 'the standard zip archiver',"
                     " 'Archivers', 'Filelist of bbs/files bbs/files.txt');",
                     nullptr, nullptr, nullptr) != SQLITE_OK) {
      __builtin_trap();
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM file_index WHERE file_index MATCH ?1", -1,
                           &statement, nullptr) != SQLITE_OK) {
      __builtin_trap();
    }
    return statement;
  }();
  return search;
}

bool is_day(const std::optional<std::string>& date) {
  if (!date) return true;
  if (date->size() != 10 || (*date)[4] != '-' || (*date)[7] != '-') return false;
  for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if ((*date)[i] < '0' || (*date)[i] > '9') return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  virlo::search_query query;
  try {
    query = virlo::parse_query(text);
  } catch (const virlo::query_error&) {
    return 0;
  }
  if ((query.size_min && *query.size_min < 0) || (query.size_max && *query.size_max < -1) ||
      !is_day(query.date_after) || !is_day(query.date_before)) {
    __builtin_trap();
  }
  if (query.match.empty()) return 0;
  sqlite3_stmt* search = search_statement();
  sqlite3_bind_text(search, 1, query.match.data(), static_cast<int>(query.match.size()),
                    SQLITE_TRANSIENT);
  const int status = sqlite3_step(search);
  sqlite3_reset(search);
  if (status != SQLITE_ROW) __builtin_trap();
  return 0;
}
