// The archive's tables, and opening an archive for a build or for reading.
//
//   lists   one row per file found under the folder: its path (relative, "/"
//           between folders), size, modification time and content hash; the
//           configuration's text and where it came from; and either what its
//           reading gave (title, counts, findings, doubts, the range of
//           dates, a copy of its bytes) or why it was skipped (reason)
//   areas   the areas of each list in the order of its document: name,
//           group, intro lines
//   files   the file entries, in the catalogue's fields (name, size, date,
//           fields, description, url, line)
//   file_index  the full-text index (FTS5) of the entries' names,
//           descriptions, area names and list titles and paths; its text is
//           that of the view file_text, so that it can be taken out again
//           exactly as it was put in.
#pragma once

#include <string>

#include "archive/database.h"

namespace virlo {

// Opens `path` to build into: creates the tables in a new or empty file, and
// checks an existing one is an archive of this version. Write-ahead logging,
// so that readers go on reading while a build writes.
database open_archive_for_build(const std::string& path);

// Opens the archive `path` read-only; fails when there is none or it is no
// archive of this version.
database open_archive_for_reading(const std::string& path);

}  // namespace virlo
