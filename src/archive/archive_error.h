// The one way virlo-archive's own work fails: a message for the user and the
// exit status it ends with. A list that cannot be read is no failure of the
// archive: it is recorded as skipped, with virlo's report as the reason.
#pragma once

#include <stdexcept>
#include <string>

namespace virlo {

// Exit statuses of virlo-archive.
inline constexpr int archive_done = 0;
inline constexpr int archive_nothing_found = 1;  // a search without a result
inline constexpr int archive_failed = 2;         // a bad command line or query, an unusable archive

class archive_error : public std::runtime_error {
 public:
  explicit archive_error(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace virlo
