/*
 * Opens the list raw and turns failures into reports that end the run.
 */
#include "io/file_list.h"

namespace virlo {

bool file_list::open(const std::string& path) {
  if (!reader_.open(path, read_mode::raw)) return false;
  // Stored only after a successful open, so a failed one keeps the earlier path.
  path_ = path;
  return true;
}

void file_list::seek(std::int64_t offset, std::int64_t line_number, error_code failure,
                     std::int64_t bytes_wanted) {
  if (!reader_.seek(offset, line_number, bytes_wanted)) fail(failure);
}

void file_list::fail(error_code code) const {
  if (kind_of(code) != error_kind::file_operation) fatal_error(code, {path_});
  fatal_file_error(code, reader_.error_number(), {path_});
}

}  // namespace virlo
