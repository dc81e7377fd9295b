// The catalogue ("/json"): the whole file list as data, LIST.json, for
// other programs to load. A third pass over the list, in the order of the
// document plan: the list's title, system and date, its head, its groups
// with their areas (each with its intro lines, its files and its other
// lines) and its trailer.
//
// Each file is its name, its size and date (with SIZES and DATEFORMAT; null
// where its term holds none), the rest of its term, its description joined
// from its continuation lines, its address (with LINK) and its physical
// line. Text is UTF-8 through the list's code page, as on the web page. The
// member names are fixed (docs/catalogue.schema.json describes them); the
// file is written as the list is read, one description in memory at a time.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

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

struct catalogue_statistics {
  std::int64_t files = 0;
  std::int64_t replaced_bytes = 0;  // bytes not in the code page, written as U+FFFD
};

// The catalogue as the calls of a JSON writer, in the order of its text:
// what write_catalogue hands to the writer of LIST.json, and what a program
// that takes the catalogue without its file (virlo-archive) receives in its
// place. Strings are UTF-8; a view is valid only during its call.
class catalogue_handler {
 public:
  virtual void start_object() = 0;
  virtual void end_object() = 0;
  virtual void start_array() = 0;
  virtual void end_array() = 0;
  virtual void key(std::string_view name) = 0;
  virtual void string(std::string_view text) = 0;
  virtual void number(std::int64_t value) = 0;
  virtual void null() = 0;
  // Whether the other lines of each area are wanted: when not, the arrays
  // "other" come empty, and the areas are not read a second time for them.
  virtual bool wants_other_lines() const { return true; }

 protected:
  ~catalogue_handler() = default;
};

// Reads the catalogue of the list as write_catalogue does and hands it to
// `handler` in place of a file. Fails as write_catalogue does, but for the
// errors of the file.
catalogue_statistics read_catalogue(file_list& list, const document_source& source,
                                    catalogue_handler& handler);

// Writes LIST.json into `file` and closes it. Fails with 45 (it is an input), 116 (cannot create),
// 131 (cannot write), 71 (the code page cannot be had), 24 (no memory for a
// description) and the read errors of the head, the intros, the entries and
// the trailer.
catalogue_statistics write_catalogue(file_list& list, const document_source& source,
                                     output_file& file, console& out);

}  // namespace virlo
