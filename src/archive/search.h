// Searching an archive: the entries a parsed query finds, best first, a page
// at a time.
//
// A query that finds few entries (ranked_matches_max at most) is ranked by
// the full-text index (bm25, a word in a file name weighing most, then one
// in an area name); entries of one rank keep the order of the archive. A
// query that finds more, as a common word does, shows first the entries
// with one of its words in their file name, then the rest, each in the
// order of the archive: ranking every one of a hundred thousand entries
// takes ten times as long as finding a page of them, so the search reads no
// further than the page it shows.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "archive/database.h"
#include "archive/query.h"

namespace virlo {

struct search_hit {
  std::int64_t list_id = 0;
  std::string path;   // of the list, from the archive's folder
  std::string title;  // of the list
  std::string group;
  std::string area;
  std::string name;
  std::optional<std::int64_t> size;
  std::optional<std::string> date;
  std::string fields;
  std::string description;
  std::optional<std::string> url;
  std::int64_t line = 0;
};

struct search_page {
  std::vector<search_hit> hits;
  bool more = false;  // further hits after these
};

// The most entries a query may find to be ranked by bm25.
inline constexpr std::int64_t ranked_matches_max = 1000;

class archive_search {
 public:
  explicit archive_search(database& db);

  // The hits of `query` from the `offset`th on, at most `limit`. Fails with
  // query_timed_out when the database's time limit passes, with an
  // archive_error when the archive cannot be read.
  search_page find(const search_query& query, std::int64_t limit, std::int64_t offset);

 private:
  database& db_;
  statement by_rank_;
  statement by_order_;
  statement by_filters_;
  statement count_;
  statement named_;     // the entries with a word in their name, in order
  statement one_;       // the hit of one entry, if the query finds it
  statement is_named_;  // whether an entry has a word in its name
};

// The hit of a row whose columns are the list's id, path and title, the
// group and area names, and the file's name, size, date, fields,
// description, url and line.
search_hit hit_of_row(const statement& row);

// Writes every entry of the archive, in the order of the lists' paths and
// their lines, to `each` (a callable taking a search_hit).
template <typename Each>
void for_each_entry(database& db, Each&& each) {
  statement all(db,
                "SELECT l.id, l.path, l.title, a.group_name, a.name, f.name, f.size, f.date,"
                " f.fields, f.description, f.url, f.line"
                " FROM lists l JOIN files f ON f.list_id = l.id JOIN areas a ON a.id = f.area_id"
                " ORDER BY l.path, f.id");
  while (all.step()) each(hit_of_row(all));
}

// The folder the archive was built from, as it was given; empty if unknown.
std::string archive_folder(database& db);

}  // namespace virlo
