/*
 * Turns a stream of parse events into rows without building a tree. A depth counter and the last
 * key seen at each depth tell where a value belongs; strings and numbers collect in buffers until
 * their row is complete. An area is written when its list of files opens and a file when its
 * object closes, so the area's id is known before its first file needs it. Totals and the range of
 * dates grow along with the rows.
 */
#include "archive/catalogue_rows.h"

namespace virlo {
namespace {

// Where the members stand: the catalogue's object (1), its groups (2), a
// group (3), its areas (4), an area (5), its intro or files (6), a file (7).
constexpr int top_depth = 1;
constexpr int group_depth = 3;
constexpr int area_depth = 5;
constexpr int area_lists_depth = 6;
// Must stay below depth_max, as keys_ holds depths 0 to 7. Deeper containers are counted but their
// keys are not kept.
constexpr int file_depth = 7;

}  // namespace

catalogue_statements::catalogue_statements(database& db)
    : insert_area(db,
                  "INSERT INTO areas (list_id, group_name, name, intro) VALUES (?1, ?2, ?3, ?4)"),
      insert_file(db,
                  "INSERT INTO files (list_id, area_id, name, size, date, fields, description, url,"
                  " line) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)"),
      // The same texts as the view file_text gives for the row, which the
      // index takes them out by again.
      index_file(db,
                 "INSERT INTO file_index (rowid, name, description, area, list)"
                 " VALUES (?1, ?2, ?3, ?4, ?5)"),
      index_name(db, "INSERT INTO name_index (rowid, name) VALUES (?1, ?2)") {}

catalogue_rows::catalogue_rows(catalogue_statements& statements, database& db, std::int64_t list_id,
                               std::string_view list_name)
    : statements_(statements), db_(db), list_id_(list_id), list_name_(list_name) {}

// Names not in the table become `other`, which no later test looks for, so unknown members are
// passed over.
catalogue_rows::member catalogue_rows::member_of(std::string_view name) {
  static constexpr std::pair<std::string_view, member> names[] = {
      {"title", member::title},   {"groups", member::groups},
      {"areas", member::areas},   {"name", member::name},
      {"intro", member::intro},   {"files", member::files},
      {"size", member::size},     {"date", member::date},
      {"fields", member::fields}, {"description", member::description},
      {"url", member::url},       {"line", member::line},
  };
  for (const auto& [spelt, id] : names) {
    if (spelt == name) return id;
  }
  return member::other;
}

// Looks only at the keys above the area, so it also holds inside its arrays and files; callers
// check the depth themselves. At a file the keys from depth 1 to 6 read groups, groups, areas,
// areas, files, files.
bool catalogue_rows::in_area() const {
  return at(group_depth + 1) == member::areas && at(group_depth) == member::areas &&
         at(group_depth - 1) == member::groups;
}

bool catalogue_rows::in_file() const {
  return depth_ == file_depth && at(area_lists_depth) == member::files && in_area();
}

void catalogue_rows::start_object() {
  ++depth_;
  // Clears the key left by the previous object at this depth, so its values cannot be taken for
  // members of the new one.
  if (depth_ < depth_max) keys_[depth_] = member::other;
  if (in_file()) {
    name_.clear();
    size_.reset();
    date_.clear();
    fields_.clear();
    description_.clear();
    // url_ itself is not cleared; this flag alone decides whether it is written.
    has_url_ = false;
    line_ = 0;
  } else if (depth_ == area_depth && in_area()) {
    area_.clear();
    intro_.clear();
  }
}

void catalogue_rows::end_object() {
  // Before the depth drops, since in_file() tests it.
  if (in_file()) write_file();
  --depth_;
}

void catalogue_rows::start_array() {
  const member of = at(depth_);
  ++depth_;
  // An array takes over the key it stands under, so its elements can be placed without a key of
  // their own.
  if (depth_ < depth_max) keys_[depth_] = of;
  // The group's name and the area's name and intro must have come before "files" in the document.
  // An empty array still gives the area a row.
  if (depth_ == area_lists_depth && of == member::files && in_area()) write_area();
}

void catalogue_rows::end_array() { --depth_; }

void catalogue_rows::key(std::string_view name) {
  if (depth_ < depth_max) keys_[depth_] = member_of(name);
}

void catalogue_rows::string(std::string_view text) {
  const member of = at(depth_);
  if (depth_ == top_depth) {
    if (of == member::title) summary_.title.assign(text);
  } else if (depth_ == group_depth) {
    if (of == member::name && at(group_depth - 1) == member::groups) group_.assign(text);
  } else if (depth_ == area_depth && in_area()) {
    if (of == member::name) area_.assign(text);
  } else if (depth_ == area_lists_depth && of == member::intro && in_area()) {
    // Lines are joined by newlines: "A" and "B" become "A\nB".
    if (!intro_.empty()) intro_ += '\n';
    intro_ += text;
  } else if (in_file()) {
    switch (of) {
      case member::name:
        name_.assign(text);
        break;
      case member::date:
        date_.assign(text);
        break;
      case member::fields:
        fields_.assign(text);
        break;
      case member::description:
        description_.assign(text);
        break;
      case member::url:
        url_.assign(text);
        has_url_ = true;
        break;
      default:
        break;
    }
  }
}

void catalogue_rows::number(std::int64_t value) {
  if (!in_file()) return;
  if (at(depth_) == member::size) size_ = value;
  if (at(depth_) == member::line) line_ = value;
}

void catalogue_rows::write_area() {
  statement& insert = statements_.insert_area;
  insert.bind(1, list_id_);
  insert.bind(2, std::string_view(group_));
  insert.bind(3, std::string_view(area_));
  insert.bind(4, std::string_view(intro_));
  try {
    insert.run();
  } catch (...) {
    // Kept as well as thrown on, so that failure() can still give it after the run has ended.
    failure_ = std::current_exception();
    throw;
  }
  area_id_ = sqlite3_last_insert_rowid(db_.handle());
  ++summary_.areas;
}

void catalogue_rows::write_file() {
  // The texts stay as they are until the next file: bound in place.
  statement& insert = statements_.insert_file;
  insert.bind(1, list_id_);
  insert.bind(2, area_id_);
  insert.bind_in_place(3, name_);
  insert.bind(4, size_);
  if (date_.empty()) {
    insert.bind_null(5);
  } else {
    insert.bind_in_place(5, date_);
  }
  insert.bind_in_place(6, fields_);
  insert.bind_in_place(7, description_);
  // An empty url that was present is stored as an empty text, an absent one as NULL.
  if (has_url_) {
    insert.bind_in_place(8, url_);
  } else {
    insert.bind_null(8);
  }
  insert.bind(9, line_);
  statement& index = statements_.index_file;
  try {
    insert.run();
    // Taken before the index inserts, which could change it. The same id is the rowid in both
    // indexes, which is how a match leads back to its file.
    const std::int64_t id = sqlite3_last_insert_rowid(db_.handle());
    index.bind(1, id);
    index.bind_in_place(2, name_);
    index.bind_in_place(3, description_);
    index.bind_in_place(4, area_);
    index.bind_in_place(5, list_name_);
    index.run();
    statement& name = statements_.index_name;
    name.bind(1, id);
    name.bind_in_place(2, name_);
    name.run();
  } catch (...) {
    failure_ = std::current_exception();
    throw;
  }
  ++summary_.files;
  // Stays empty until a size appears: sizes of 10, none and 5 give 15, while no sizes at all give
  // no sum rather than 0.
  if (size_) summary_.bytes = summary_.bytes.value_or(0) + *size_;
  if (!date_.empty()) {
    // Compared as text, which follows the calendar only for dates written year first with fixed
    // widths, as 1994-11-30 before 1995-02-01. Files without a date do not affect the range.
    if (!summary_.first_date || date_ < *summary_.first_date) summary_.first_date = date_;
    if (!summary_.last_date || date_ > *summary_.last_date) summary_.last_date = date_;
  }
}

}  // namespace virlo
