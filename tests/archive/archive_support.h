// What the archive's tests share: the folder of small lists they read, the
// runs of the real virlo-archive (also under a limit of the size of the
// files it may write), and its server on a free loopback port.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace virlo::testing {

// The description of the club list's first file as the archive holds it
// (UTF-8): mark-up, quotes and an ampersand. The second file's is
// "Café menu for the säge BBS", é and ä bytes above 127 in code page 437.
inline constexpr const char* hostile_description =
    "Disk tool <script>alert(\"x\")</script> that does 'quoted' & \"double\" things";

// Writes the lists under `folder`:
//   bbs/files.txt      the example list, with bbs/files.cfg (sizes, dates, links)
//   club/list.txt      a list of two areas with hostile text, with club/virlo.cfg
//   loose/harbour.lst  the example list again, without a configuration
//   junk/picture.bin   binary bytes
//   junk/wide.txt      UTF-16 with its byte order mark
//   junk/empty.txt     nothing
void write_archive_fixture(const std::filesystem::path& folder);

// The lists of the fixture that are read, by their paths from the folder,
// with the configuration virlo reads each with.
struct fixture_list {
  std::string path;
  std::string configuration;
};
std::vector<fixture_list> fixture_lists();

run_result run_archive(const std::vector<std::string>& args, const std::filesystem::path& cwd);

// The same with the files it writes limited to `file_size_limit` bytes;
// past that, the write kills it (SIGXFSZ), or fails if `ignore_signal`.
run_result run_archive_limited(const std::vector<std::string>& args,
                               const std::filesystem::path& cwd, std::size_t file_size_limit,
                               bool ignore_signal);

// "virlo-archive serve ARCHIVE --port 0" in `cwd` while the object lives.
class archive_server_process {
 public:
  archive_server_process(const std::string& archive, const std::filesystem::path& cwd);
  ~archive_server_process();
  archive_server_process(const archive_server_process&) = delete;
  archive_server_process& operator=(const archive_server_process&) = delete;

  int port() const { return port_; }
  // Stops it with SIGTERM and gives its exit status.
  int stop();

 private:
  pid_t pid_ = -1;
  int port_ = 0;
};

}  // namespace virlo::testing
