// Whether the file entries carry their sizes and dates, and in which form:
// the keys SIZES and DATEFORMAT that the suggestion proposes when nine in
// ten entries read with them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/list_layout.h"

namespace virlo {

struct entry_keys_choice {
  std::int64_t entries = 0;  // terms looked at
  // Of them, terms with a digit after the file name: the entries that show
  // a size or a date, or something in their place ("STORED OFF-LINE" has
  // none). The shares are taken of these.
  std::int64_t with_numbers = 0;
  std::int64_t with_size = 0;              // of them, with a size (SIZES = yes)
  std::int64_t with_date = 0;              // with a date in the form chosen
  std::optional<std::string> date_format;  // the form that reads the most dates, if any
  bool sizes = false;                      // SIZES proposed
  bool date = false;                       // DATEFORMAT proposed
  // Day and month cannot be told apart: no date has a day above 12; the
  // form with the month first was taken.
  bool day_month_unsure = false;
};

// The share of the entries with numbers that must carry a field for its
// key to be proposed.
inline constexpr std::int64_t entry_keys_percent = 90;

// Looks at `terms` (of file entries, read with `layout`).
entry_keys_choice choose_entry_keys(const std::vector<std::string>& terms,
                                    const list_layout& layout);

}  // namespace virlo
