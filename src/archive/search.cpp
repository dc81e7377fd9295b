#include "archive/search.h"

namespace virlo {
namespace {

void bind_filters(statement& query, const search_query& parsed) {
  query.bind(2, parsed.size_min);
  query.bind(3, parsed.size_max);
  query.bind(4, parsed.date_after);
  query.bind(5, parsed.date_before);
}

}  // namespace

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
      by_words_(db,
                "SELECT l.id, l.path, l.title, a.group_name, a.name, f.name, f.size, f.date,"
                " f.fields, f.description, f.url, f.line"
                " FROM file_index JOIN files f ON f.id = file_index.rowid"
                " JOIN areas a ON a.id = f.area_id JOIN lists l ON l.id = f.list_id"
                " WHERE file_index MATCH ?1"
                " AND (?2 IS NULL OR f.size >= ?2) AND (?3 IS NULL OR f.size <= ?3)"
                " AND (?4 IS NULL OR f.date > ?4) AND (?5 IS NULL OR f.date < ?5)"
                " ORDER BY file_index.rank, f.id LIMIT ?6 OFFSET ?7"),
      by_filters_(db,
                  "SELECT l.id, l.path, l.title, a.group_name, a.name, f.name, f.size, f.date,"
                  " f.fields, f.description, f.url, f.line"
                  " FROM files f JOIN areas a ON a.id = f.area_id JOIN lists l ON l.id = f.list_id"
                  " WHERE (?2 IS NULL OR f.size >= ?2) AND (?3 IS NULL OR f.size <= ?3)"
                  " AND (?4 IS NULL OR f.date > ?4) AND (?5 IS NULL OR f.date < ?5)"
                  " ORDER BY f.id LIMIT ?6 OFFSET ?7") {}

search_page archive_search::find(const search_query& query, std::int64_t limit,
                                 std::int64_t offset) {
  statement& sql = query.match.empty() ? by_filters_ : by_words_;
  if (!query.match.empty()) sql.bind(1, std::string_view(query.match));
  bind_filters(sql, query);
  // One more than asked tells whether there are more.
  sql.bind(6, limit + 1);
  sql.bind(7, offset);
  search_page page;
  db_.start_clock();
  try {
    while (sql.step()) {
      if (static_cast<std::int64_t>(page.hits.size()) == limit) {
        page.more = true;
        break;
      }
      page.hits.push_back(hit_of_row(sql));
    }
  } catch (...) {
    sql.reset();
    throw;
  }
  sql.reset();
  return page;
}

std::string archive_folder(database& db) {
  statement folder(db, "SELECT value FROM meta WHERE key = 'folder'");
  return folder.step() ? std::string(folder.text(0)) : std::string();
}

}  // namespace virlo
