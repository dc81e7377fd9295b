// Findings about the file list as the document reads it: the lines of each
// area that become terms of their own, what would take them as file entries
// or continuations, and what the SKIP patterns leave out.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "check/findings.h"
#include "io/code_page.h"
#include "io/line_reader.h"
#include "model/list_layout.h"
#include "reading/content_reader.h"

namespace virlo {

// How many lines of each kind the document reads.
struct line_counts {
  std::int64_t areas = 0;
  std::int64_t file_entries = 0;
  std::int64_t continuations = 0;
  std::int64_t other_lines = 0;
  std::int64_t skipped_lines = 0;
};

// Looks on while the document reads the list; findings() after the reading.
class list_checker final : public content_observer {
 public:
  list_checker(const list_layout& layout, const configuration& config, const std::string& list_path,
               const std::string& config_path);

  void area_started(const area_entry& area) override;
  void line_read(line_kind kind, std::string_view line, std::int64_t line_number,
                 std::size_t skip_pattern) override;

  // For a web page: the bytes of the lines written there that `page` does
  // not convert are found too.
  void check_code_page(const code_page& page) { code_page_ = page; }

  // Adds what was found, once the document has been read.
  void report(findings& found);

  const line_counts& counts() const { return counts_; }

 private:
  // A byte that the code page does not convert: where it stands.
  struct byte_place {
    std::int64_t line = 0;
    std::size_t column = 0;
    unsigned char byte = 0;
  };

  // What was found in one area (or the head or the trailer), as far as it
  // is kept.
  struct area_lines_found {
    std::string name;
    std::int64_t header_line = 0;
    std::vector<std::int64_t> other;  // the first few
    std::int64_t other_count = 0;
    std::vector<std::int64_t> wide;  // the first few that look like entries with a wider name
    std::int64_t wide_count = 0;
    std::vector<byte_place> unconverted;  // the first few
    std::int64_t unconverted_count = 0;
  };

  void end_area();
  void look_at_bytes(std::string_view line, std::int64_t line_number, area_lines_found& part);
  void report_unconverted(const area_lines_found& part, findings& found) const;
  void report_code_page(findings& found) const;

  const list_layout& layout_;
  const configuration& config_;
  const std::string list_path_;
  const std::string config_path_;
  line_counts counts_;
  area_lines_found current_;
  std::vector<area_lines_found> areas_with_terms_;

  line_kind previous_ = line_kind::intro;
  bool after_wide_ = false;  // the last other line looked like a wide entry

  // Wider names: the names of the entries of today and of the lines that a
  // wider field would read as entries, by length; how many such lines, the
  // first, how many lines follow them as if continuing them, and for the
  // entries of today where their next field begins (a wider name field must
  // end before it).
  std::array<std::int64_t, line_piece_max + 1> name_lengths_{};
  std::int64_t wide_lines_ = 0;
  std::int64_t first_wide_line_ = 0;
  std::int64_t wide_followers_ = 0;
  std::array<std::int64_t, line_piece_max + 2> next_field_columns_{};

  // Other lines right after an entry or continuation, by their indent.
  std::array<std::int64_t, line_piece_max + 1> indents_{};
  std::array<std::int64_t, line_piece_max + 1> first_line_of_indent_{};
  // Continuation lines of today by the first column, left of their text
  // column, that holds something else than a blank.
  std::array<std::int64_t, line_piece_max + 2> marked_columns_{};

  std::vector<std::int64_t> skipped_by_pattern_;

  std::optional<code_page> code_page_;
  std::array<std::int64_t, 256> bytes_written_{};  // of the bytes from 128 up, by value
  std::int64_t first_unconverted_line_ = 0;
  area_lines_found head_;
  area_lines_found trailer_;
  std::vector<area_lines_found> areas_with_unconverted_;
};

}  // namespace virlo
