/*
 * Finds a page of entries in one of four ways: by filters alone; ranked, when the matches are few;
 * in archive order, when they are many and each word is limited to a column; or else in two
 * passes, names first. find() chooses the way and runs statements that the archive_search keeps
 * from one search to the next, so they must be reset on the way out, after an exception too. Each
 * row shown becomes a hit through hit_of_row().
 */
#include "archive/search.h"

#include <algorithm>

#include "base/text.h"

namespace virlo {
namespace {

// Numbers 2 to 5 mean the same in each statement that takes filters. The SQL ignores a filter that
// is NULL; one that is set drops entries without a size or date, as a comparison with NULL is
// never true.
void bind_filters(statement& query, const search_query& parsed) {
  query.bind(2, parsed.size_min);
  query.bind(3, parsed.size_max);
  query.bind(4, parsed.date_after);
  query.bind(5, parsed.date_before);
}

}  // namespace

// Reads columns 0 to 11 by position, so a SELECT used with it must keep this order; further
// columns may follow, as in by_order_. The hit owns its strings and may outlive the row.
search_hit hit_of_row(const statement& row) {
  search_hit hit;
  hit.list_id = row.integer(0);
  hit.path = row.text(1);
  hit.title = row.text(2);
  hit.group = row.text(3);
  hit.area = row.text(4);
  hit.name = row.text(5);
  hit.size = row.optional_integer(6);
  if (auto date = row.optional_text(7)) hit.date = std::string(*date);
  hit.fields = row.text(8);
  hit.description = row.text(9);
  if (auto url = row.optional_text(10)) hit.url = std::string(*url);
  hit.line = row.integer(11);
  return hit;
}

archive_search::archive_search(database& db)
    : db_(db),
      by_rank_(db,
               "SELECT l.id, l.path, l.title, a.group_name, a.name, f.name, f.size, f.date,"
               " f.fields, f.description, f.url, f.line"
               " FROM file_index JOIN files f ON f.id = file_index.rowid"
               " JOIN areas a ON a.id = f.area_id JOIN lists l ON l.id = f.list_id"
               " WHERE file_index MATCH ?1"
               " AND (?2 IS NULL OR f.size >= ?2) AND (?3 IS NULL OR f.size <= ?3)"
               " AND (?4 IS NULL OR f.date > ?4) AND (?5 IS NULL OR f.date < ?5)"
               " ORDER BY file_index.rank, f.id LIMIT ?6 OFFSET ?7"),
      by_order_(db,
                "SELECT l.id, l.path, l.title, a.group_name, a.name, f.name, f.size, f.date,"
                " f.fields, f.description, f.url, f.line, f.id"
                " FROM file_index JOIN files f ON f.id = file_index.rowid"
                " JOIN areas a ON a.id = f.area_id JOIN lists l ON l.id = f.list_id"
                " WHERE file_index MATCH ?1"
                " AND (?2 IS NULL OR f.size >= ?2) AND (?3 IS NULL OR f.size <= ?3)"
                " AND (?4 IS NULL OR f.date > ?4) AND (?5 IS NULL OR f.date < ?5)"
                " ORDER BY file_index.rowid LIMIT ?6 OFFSET ?7"),
      by_filters_(db,
                  "SELECT l.id, l.path, l.title, a.group_name, a.name, f.name, f.size, f.date,"
                  " f.fields, f.description, f.url, f.line"
                  " FROM files f JOIN areas a ON a.id = f.area_id JOIN lists l ON l.id = f.list_id"
                  " WHERE (?2 IS NULL OR f.size >= ?2) AND (?3 IS NULL OR f.size <= ?3)"
                  " AND (?4 IS NULL OR f.date > ?4) AND (?5 IS NULL OR f.date < ?5)"
                  " ORDER BY f.id LIMIT ?6 OFFSET ?7"),
      count_(db,
             "SELECT count(*) FROM (SELECT 1 FROM file_index WHERE file_index MATCH ?1 LIMIT ?2)"),
      named_(db, "SELECT rowid FROM name_index WHERE name_index MATCH ?1 ORDER BY rowid"),
      one_(db,
           "SELECT l.id, l.path, l.title, a.group_name, a.name, f.name, f.size, f.date,"
           " f.fields, f.description, f.url, f.line"
           " FROM file_index JOIN files f ON f.id = file_index.rowid"
           " JOIN areas a ON a.id = f.area_id JOIN lists l ON l.id = f.list_id"
           " WHERE file_index MATCH ?1 AND file_index.rowid = ?8"
           " AND (?2 IS NULL OR f.size >= ?2) AND (?3 IS NULL OR f.size <= ?3)"
           " AND (?4 IS NULL OR f.date > ?4) AND (?5 IS NULL OR f.date < ?5)"),
      is_named_(db, "SELECT 1 FROM name_index WHERE name_index MATCH ?1 AND rowid = ?2") {}

namespace {

// Runs `sql`, bound to `match` (none: no ?1), the filters of `query` and
// `limit`, passes over its first `skip` rows, and appends the next to `page`
// while it has fewer than `wanted`; a row more tells that there are more.
// Gives the number of rows passed over.
std::int64_t collect(statement& sql, const std::string* match, const search_query& query,
                     std::int64_t limit, std::int64_t skip, std::size_t wanted, search_page& page) {
  if (match != nullptr) sql.bind(1, std::string_view(*match));
  bind_filters(sql, query);
  sql.bind(6, limit);
  // The rows of earlier pages are passed over in the loop below and not by the SQL, so the limit
  // must count them too.
  sql.bind(7, std::int64_t{0});
  std::int64_t passed = 0;
  try {
    while (sql.step()) {
      if (passed < skip) {
        ++passed;
      } else if (page.hits.size() == wanted) {
        page.more = true;
        break;
      } else {
        page.hits.push_back(hit_of_row(sql));
      }
    }
  } catch (...) {
    sql.reset();
    throw;
  }
  sql.reset();
  return passed;
}

}  // namespace

search_page archive_search::find(const search_query& query, std::int64_t limit,
                                 std::int64_t offset) {
  search_page page;
  const auto wanted = static_cast<std::size_t>(limit);
  // The rows any one statement needs: those passed over, those shown, one more.
  const std::int64_t rows = offset + limit + 1;
  db_.start_clock();
  if (query.match.empty()) {
    collect(by_filters_, nullptr, query, rows, offset, wanted, page);
    return page;
  }
  count_.bind(1, std::string_view(query.match));
  // Counting stops at 1001, enough to tell that there are too many. The filters are left out, so a
  // query they narrow to a few hits may still go unranked.
  count_.bind(2, ranked_matches_max + 1);
  std::int64_t found = 0;
  try {
    if (count_.step()) found = count_.integer(0);
  } catch (...) {
    count_.reset();
    throw;
  }
  count_.reset();
  if (found <= ranked_matches_max) {
    collect(by_rank_, &query.match, query, rows, offset, wanted, page);
    return page;
  }
  if (query.any_word.empty()) {
    collect(by_order_, &query.match, query, rows, offset, wanted, page);
    return page;
  }
  // Many entries: those with a word in the file name first, then the rest.
  // Each is read one by one, as far as the page goes.
  std::int64_t skip = offset;
  // Counts hits over both passes, so a page may begin in one and end in the other. With offset 20,
  // limit 10 and 25 hits by name, the first pass skips 20 and keeps 5, the second adds 5, and the
  // next hit sets page.more and ends the loop.
  auto take = [&](const statement& row) {
    if (skip > 0) {
      --skip;
    } else if (page.hits.size() == wanted) {
      page.more = true;
    } else {
      page.hits.push_back(hit_of_row(row));
    }
  };
  try {
    named_.bind(1, std::string_view(query.any_word));
    // The index of names only proposes entries: any_word knows no AND and no exclusions, so one_
    // tests each entry against the whole query and its filters.
    while (!page.more && named_.step()) {
      one_.bind(1, std::string_view(query.match));
      bind_filters(one_, query);
      one_.bind(8, named_.integer(0));
      if (one_.step()) take(one_);
      // SQLite takes new bindings only after a reset, so this must come before the next round.
      one_.reset();
    }
    named_.reset();
    by_order_.bind(1, std::string_view(query.match));
    bind_filters(by_order_, query);
    // -1 is no limit in SQLite. The number of rows needed is unknown, since those with a match in
    // the name are dropped below.
    by_order_.bind(6, std::int64_t{-1});
    by_order_.bind(7, std::int64_t{0});
    while (!page.more && by_order_.step()) {
      is_named_.bind(1, std::string_view(query.any_word));
      is_named_.bind(2, by_order_.integer(12));
      const bool named = is_named_.step();
      is_named_.reset();
      // The first pass has dealt with the named entries; taking them again would show them twice.
      if (!named) take(by_order_);
    }
    by_order_.reset();
  } catch (...) {
    named_.reset();
    one_.reset();
    is_named_.reset();
    by_order_.reset();
    throw;
  }
  return page;
}

std::string archive_folder(database& db) {
  statement folder(db, "SELECT value FROM meta WHERE key = 'folder'");
  // The text is copied into a string before the statement is destroyed.
  return folder.step() ? std::string(folder.text(0)) : std::string();
}

}  // namespace virlo
