// Findings about lists that the layout keys beyond the classic ones read
// better: entries indented by blanks (FILENAMECOLUMN), header lines whose
// frame varies (HEADERPATTERN), names that carry their frame (NAMEEND), and
// areas repeated page after page (MERGEAREAS).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "check/findings.h"
#include "model/areas.h"
#include "model/list_layout.h"
#include "reading/content_reader.h"

namespace virlo {

// The areas as the scan found them: names that end in frame characters,
// and areas of the name of the area right before them.
void check_area_names(const area_table& areas, const list_layout& layout,
                      const std::string& list_path, findings& found);

// Looks on while the document reads the list: the signs of areas that are
// not the list's own (see suggest/doubts.h), areas without file entries
// whose lines look like file lines, lines that would be file entries in
// another file name column, and lines that look like the area headers but
// are none.
class layout_checker final : public content_observer {
 public:
  layout_checker(const list_layout& layout, const std::string& list_path);

  void area_started(const area_entry& area) override;
  void line_read(line_kind kind, std::string_view line, std::int64_t line_number,
                 std::size_t skip_pattern) override;

  // Adds what was found, once the document has been read.
  void report(findings& found);

 private:
  // The frame of the header tag: a run of one mark, and what follows it.
  struct header_frame {
    char mark = 0;
    std::size_t run = 0;  // 0: the tag begins with no run of a mark
    std::string rest;
  };

  // What the signs of areas that are not the list's own look at.
  struct area_read {
    std::string name;
    std::int64_t header_line = 0;
    std::int64_t entries = 0;
    std::int64_t file_lines = 0;
    std::int64_t lines = 0;
  };

  struct area_without_entries {
    std::string name;
    std::int64_t header_line = 0;
    std::int64_t lines = 0;
  };

  void end_area();
  bool looks_like_header(std::string_view line) const;

  const list_layout& layout_;
  const std::string list_path_;
  header_frame frame_;

  // The area being read.
  std::string name_;
  std::int64_t header_line_ = 0;
  std::int64_t entries_ = 0;
  std::int64_t others_ = 0;
  std::int64_t lines_ = 0;      // lines of the area after its header, of any kind
  std::int64_t file_like_ = 0;  // other lines that look like file lines, after their indent
  bool in_area_ = false;

  std::int64_t areas_ = 0;
  std::int64_t first_header_line_ = 0;
  std::int64_t all_entries_ = 0;
  std::int64_t all_others_ = 0;
  std::vector<area_without_entries> without_entries_;
  std::vector<area_read> areas_read_;

  // Other lines that a file name column after this many blanks would read
  // as file entries, and the first of them.
  static constexpr std::size_t indent_max = 8;
  std::array<std::int64_t, indent_max + 1> indented_entries_{};
  std::array<std::int64_t, indent_max + 1> first_indented_entry_{};

  std::vector<std::int64_t> header_like_;  // the first few
  std::int64_t header_like_count_ = 0;
};

}  // namespace virlo
