// What the writers of a document (the IPF document, the web page and the
// catalogue) make it of, besides the file list itself: one record, so that
// the three are handed the same things by the run.
#pragma once

#include <optional>

#include "io/file_identity.h"
#include "model/areas.h"
#include "model/document_plan.h"
#include "model/list_info.h"
#include "model/list_layout.h"
#include "model/options.h"

namespace virlo {

struct document_source {
  const list_layout& layout;  // with the code page, and the keys of the entries' fields
  const area_table& areas;    // in group order, with each group's size
  const document_plan& plan;  // of `areas`
  const std::optional<line_position>& trailer;
  const options& opts;  // the split, and the system name as given and escaped
  const list_info& info;
  const input_files& inputs;  // which no file written may replace
};

}  // namespace virlo
