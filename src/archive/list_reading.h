// Reading one list into the archive: virlo's own run of the list with its
// configuration, looked on at by the checker (as virlo-check with "/html"
// sees it: the archive shows each list as its web page) and with its
// catalogue ("/json") taken into the archive's tables in place of a file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "archive/catalogue_rows.h"
#include "archive/database.h"

namespace virlo {

// The findings kept of a list: the first few lines of the checker's report.
inline constexpr std::size_t findings_kept = 5;

struct list_run {
  std::string path;         // the list, as opened
  std::string system_name;  // the system name of its title: the list's name in the archive
  std::string config_path;  // the configuration the run reads
  // What the configuration's path is shown as in the findings (a suggested
  // configuration lies in a folder of its own while it is read).
  std::string config_shown;
};

struct list_reading {
  // Why the list is no list: the run's numbered report, or that it has no
  // areas. Nothing: it was read.
  std::optional<std::string> skipped;
  catalogue_summary summary;
  std::int64_t warnings = 0;
  std::int64_t notes = 0;
  std::string findings;  // the first few, one a line
};

// Runs virlo on the list of `run` with the checker looking on and writes its
// areas and files as those of the list `list_id`; rows already written stay
// when the run fails, for the caller to roll back. Fails (archive_error) only
// when the archive cannot be written.
list_reading read_list(database& db, catalogue_statements& statements, std::int64_t list_id,
                       const list_run& run);

// The numbered report of a failed run on one line, as a reason: "error 201:
// cannot open file x.cfg; No such file or directory".
std::string one_line_report(const std::string& report);

}  // namespace virlo
