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
#include <optional>
#include <string>

#include "base/console.h"
#include "io/file_identity.h"
#include "io/file_list.h"
#include "io/output_file.h"
#include "ipf/file_entries.h"
#include "model/areas.h"
#include "model/document_plan.h"
#include "model/document_source.h"
#include "model/list_info.h"
#include "model/list_layout.h"
#include "model/options.h"
#include "reading/content_reader.h"

namespace virlo {

inline constexpr std::int32_t split_at_group_change = 4500;
inline constexpr std::int32_t split_within_group = 6000;
inline constexpr std::size_t title_max = 259;

// Writes the document into `document`, leaving its last file complete and
// open, and gives the description statistics of the run. Fails with 43/44 (a
// document name is an input), 111/115 (cannot create), 21 (a group without
// its size), 23 (no memory), the read errors of the head, the intros and the
// trailer, and the errors of the file entries. `observer` looks on as the
// list is read, when the document is written to be checked.
description_statistics write_ipf_document(file_list& list, const document_source& source,
                                          output_file& document, console& out,
                                          content_observer* observer = nullptr);

}  // namespace virlo
