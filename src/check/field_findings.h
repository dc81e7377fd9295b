// Findings about the sizes and dates of the entries, where the
// configuration asks for them (SIZES, DATEFORMAT): per area the entries
// whose size or date does not read, the same file (name and size) in two
// areas, and the totals of the list (files, bytes, first and last date).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "check/findings.h"
#include "model/areas.h"
#include "model/list_layout.h"
#include "reading/content_reader.h"
#include "reading/entry_fields.h"

namespace virlo {

// Whether the configuration asks for the entries' sizes or dates.
bool reads_entry_fields(const list_layout& layout);

class field_checker final : public content_observer {
 public:
  field_checker(const list_layout& layout, const std::string& list_path);

  void area_started(const area_entry& area) override;
  void line_read(line_kind kind, std::string_view line, std::int64_t line_number,
                 std::size_t skip_pattern) override;

  // Adds what was found, once the document has been read.
  void report(findings& found);

  // "1,745 files, 56,440,332 bytes, dated 1987-01-02 to 1994-01-26": the
  // totals of the list, for the summary.
  std::string totals() const;

 private:
  // Entries of one area that lack a field: how many, and the first lines.
  struct missing {
    std::int64_t count = 0;
    std::vector<std::int64_t> lines;
    void add(std::int64_t line);
  };
  struct area_fields {
    std::string name;
    std::int64_t header_line = 0;
    missing sizes;
    missing dates;
  };
  // Where a file (name and size) was first found.
  struct first_seen {
    std::size_t area = 0;
    std::int64_t line = 0;
  };
  struct duplicate {
    std::string name;
    std::int64_t size = 0;
    first_seen first;
    first_seen again;
  };

  const list_layout& layout_;
  const std::string list_path_;
  entry_fields fields_;
  std::vector<area_fields> areas_;
  std::unordered_map<std::string, first_seen> seen_;  // by name, a blank and size
  std::string key_;                                   // the key of the entry read, reused
  std::vector<duplicate> duplicates_;                 // the first few
  std::int64_t duplicate_count_ = 0;
  std::int64_t files_ = 0;
  std::int64_t bytes_ = 0;
  std::optional<entry_date> first_date_;
  std::optional<entry_date> last_date_;
};

}  // namespace virlo
