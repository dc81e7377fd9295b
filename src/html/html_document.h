// The document as a web page ("/html"): the second pass over the file list,
// with the content of the IPF document in its order, written as HTML5.
//
// One page LIST.html holds the title (the system name, with "/d" the date),
// the head of the list, a table of contents by group and area, a section per
// group with its areas (each with its intro lines and its files: the term as
// the list shows it and the whole description), the trailer and the credit
// line, and a filter box. With "/split" the index LIST.html holds the title,
// the head, the contents, the trailer and the credit line, and each group has
// a page of its own, LIST-01.html, LIST-02.html, ... in group order, linked
// to the index and to the groups before and after it.
//
// Pages are written as the list is read; only one description is ever held
// whole in memory.
#pragma once

#include <cstdint>
#include <optional>

#include "base/console.h"
#include "io/file_identity.h"
#include "io/file_list.h"
#include "io/output_file.h"
#include "model/areas.h"
#include "model/document_plan.h"
#include "model/document_source.h"
#include "model/list_info.h"
#include "model/list_layout.h"
#include "model/options.h"
#include "reading/content_reader.h"

namespace virlo {

struct html_statistics {
  std::int64_t longest_description = 0;          // gathered, as in the list
  std::int64_t longest_written_description = 0;  // as written: escaped, in UTF-8
  std::int64_t replaced_bytes = 0;               // bytes not in the code page, written as U+FFFD
  std::int32_t code_page = 0;                    // the code page the list was read in
};

// Writes the page or pages into `document`, leaving the last one complete
// and open. Fails with 43/44 (a page name is an input), 111/115 (cannot
// create), 21 (a group without its size), 23/24 (no memory), 71 (the C
// library cannot convert the code page), and the read errors of the head,
// the intros, the entries and the trailer.
// `observer` looks on as the list is read, when the pages are written to be
// checked.
html_statistics write_html_document(file_list& list, const document_source& source,
                                    output_file& document, console& out,
                                    content_observer* observer = nullptr);

}  // namespace virlo
