// Takes the catalogue of a list as virlo's run reads it (catalogue_handler)
// and writes its areas and files into the archive as they come, one row at a
// time through statements prepared once. Only the members the archive keeps
// are looked at: the title, each group's name, each area's name and intro
// lines, and each file's name, size, date, fields, description, url and
// line.
#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "archive/database.h"
#include "catalogue/catalogue.h"

namespace virlo {

// The statements that write a list's areas and files, kept for the whole
// build.
struct catalogue_statements {
  explicit catalogue_statements(database& db);
  statement insert_area;
  statement insert_file;
  statement index_file;
  statement index_name;
};

// What a list's catalogue held, besides its rows.
struct catalogue_summary {
  std::string title;
  std::int64_t areas = 0;
  std::int64_t files = 0;
  std::optional<std::int64_t> bytes;  // the sum of the sizes, where there are any
  std::optional<std::string> first_date;
  std::optional<std::string> last_date;
};

class catalogue_rows final : public catalogue_handler {
 public:
  // `list_name` is the text of the index's column "list" for each file.
  catalogue_rows(catalogue_statements& statements, database& db, std::int64_t list_id,
                 std::string_view list_name);

  void start_object() override;
  void end_object() override;
  void start_array() override;
  void end_array() override;
  void key(std::string_view name) override;
  void string(std::string_view text) override;
  void number(std::int64_t value) override;
  void null() override {}
  bool wants_other_lines() const override { return false; }

  const catalogue_summary& summary() const { return summary_; }
  // The failure to write a row that ended the run, if one did: a failure of
  // the archive, not of the list.
  std::exception_ptr failure() const { return failure_; }

 private:
  // The members looked at; every other is `other`.
  enum class member {
    other,
    title,
    groups,
    areas,
    name,
    intro,
    files,
    size,
    date,
    fields,
    description,
    url,
    line
  };
  static member member_of(std::string_view name);

  // The member whose value is read at the present depth: the last key of the
  // object, or the key of the array.
  member at(int depth) const {
    return depth >= 0 && depth < depth_max ? keys_[depth] : member::other;
  }
  bool in_file() const;
  bool in_area() const;
  void write_area();
  void write_file();

  static constexpr int depth_max = 8;
  catalogue_statements& statements_;
  database& db_;
  std::int64_t list_id_;
  std::string_view list_name_;
  std::array<member, depth_max> keys_{};
  int depth_ = 0;  // containers open
  catalogue_summary summary_;

  // The group, area and file being read; their room kept from one to the next.
  std::string group_;
  std::string area_;
  std::string intro_;
  std::int64_t area_id_ = 0;
  std::string name_;
  std::optional<std::int64_t> size_;
  std::string date_;
  std::string fields_;
  std::string description_;
  std::string url_;
  bool has_url_ = false;
  std::int64_t line_ = 0;
  std::exception_ptr failure_;
};

}  // namespace virlo
