// The IPF document: the second pass over the file list.
//
// The document has a title, the head of the file list as a preface, a credit
// page, a chapter per group with the list of its areas, a section per area
// with its intro lines and its file entries, and the trailer of the file
// list. With "/split" it is spread over complete documents virlo01.ipf,
// virlo02.ipf, ..., a new one begun at a group once the current one has more
// than 4500 counted lines, or within a group once it has more than 6000.
#pragma once

#include <cstdint>
#include <string>

#include "ipf/file_entries.h"
#include "run/console.h"
#include "run/run_settings.h"
#include "scan/area_scan.h"
#include "text/line_reader.h"
#include "text/output_file.h"

namespace virlo {

inline constexpr std::int32_t split_at_group_change = 4500;
inline constexpr std::int32_t split_within_group = 6000;
inline constexpr std::size_t title_max = 259;

// Writes the document for `areas` (sorted by group and name, with group
// sizes) into `document`, leaving its last file complete and open, and gives
// the description statistics of the run. Fails with 43/44 (a document name is
// an input), 111/115 (cannot create), 117, 18, 119, 51, 112, 210 (reading the
// file list), 21 (a group without its size), 23 (no memory), and the errors
// of the file entries.
description_statistics write_ipf_document(line_reader& list, const run_settings& settings,
                                          const area_table& areas, output_file& document,
                                          console& out);

}  // namespace virlo
