// The web page's view of the entries as data, where the configuration asks
// for their sizes and dates (SIZES, DATEFORMAT) or links them (LINK): the
// totals of each area, group and the whole list, and its newest files,
// gathered in a reading of the list before the pages are written, since
// the contents at the top show them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "io/file_list.h"
#include "model/areas.h"
#include "model/document_plan.h"
#include "model/list_layout.h"
#include "reading/entry_fields.h"

namespace virlo {

// How many of the newest files the page lists.
inline constexpr std::size_t newest_files_max = 25;

// Whether the page shows the entries as data: with SIZES, DATEFORMAT or LINK.
bool shows_file_data(const list_layout& layout);

struct data_totals {
  std::int64_t files = 0;
  std::int64_t bytes = 0;
  std::optional<entry_date> newest;

  void add(const entry_fields& fields);
  void add(const data_totals& more);
};

struct newest_file {
  entry_date date;
  std::int64_t line = 0;  // the physical line of its entry: its row is "f" and this
  std::string name;       // as in the list
  std::size_t section = 0;
};

struct page_data {
  bool sizes = false;                 // SIZES = yes
  bool dates = false;                 // DATEFORMAT given
  std::vector<data_totals> sections;  // per section of the plan
  std::vector<data_totals> chapters;  // per chapter
  data_totals whole;
  std::vector<newest_file> newest;  // newest first; of one date, in the order of the list
};

// Reads the areas of `plan` for their totals and newest files. Fails with
// the read errors of the intros and the entries.
page_data gather_page_data(file_list& list, const list_layout& layout, const area_table& areas,
                           const document_plan& plan);

// A size for the eye: "312 bytes", "12.1 KB", "3.4 MB", "1.2 GB" (by 1024).
std::string readable_size(std::int64_t bytes);

// "3 files, 1.2 MB, newest 1995-06-16": what the keys give of `totals`.
std::string totals_text(const data_totals& totals, const page_data& data);

}  // namespace virlo
