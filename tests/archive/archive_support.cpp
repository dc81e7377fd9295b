/*
 * Builds a folder tree of sample lists for the archive tests and runs the archive program on it,
 * either to completion through run_command or as a background server. The tree mixes lists that
 * have a configuration, one that has none, and junk files. The server object forks a child, learns
 * its port from the first line it prints, and keeps the pid until stop() reaps it.
 */
#include "archive/archive_support.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace virlo::testing {
namespace {

namespace fs = std::filesystem;

const std::string club_list =
    "The Club BBS - all files\r\n"
    "\r\n"
    "==== Area: Tools\r\n"
    "Handy tools\r\n"
    "\r\n"
    "TOOL1.ZIP     12345 03-15-95  Disk tool <script>alert(\"x\")</script>\r\n"
    "                              that does 'quoted' & \"double\" things\r\n"
    "CAFE.ZIP       2048 07-04-96  Caf\x82 menu for the s\x84ge BBS\r\n"
    "==== Area: Games\r\n"
    "Just games\r\n"
    "\r\n"
    "DOOM.ZIP     240000 12-10-93  Doom shareware episode\r\n"
    "------ end\r\n";

const std::string club_configuration =
    "HEADER = ====\n"
    "NAMELINE = 1\n"
    "NAMETAG = Area:\n"
    "NAMELEN = 30\n"
    "TRAILER = ------\n"
    "FILESLINE = 4\n"
    "DESCRIPTIONCOLUMN = 31\n"
    "SIZES = yes\n"
    "DATEFORMAT = %m-%d-%y\n"
    "GROUPS\n"
    "Fun\n"
    "Games\n";

}  // namespace

// Needs a fresh folder, since copy_file throws when its target already exists.
void write_archive_fixture(const fs::path& folder) {
  const fs::path examples = fs::path(VIRLO_SOURCE_DIR) / "examples";
  for (const char* sub : {"bbs", "club", "loose", "junk"}) fs::create_directories(folder / sub);
  fs::copy_file(examples / "files.txt", folder / "bbs" / "files.txt");
  fs::copy_file(examples / "virlo-data.cfg", folder / "bbs" / "files.cfg");
  write_file(folder / "club" / "list.txt", club_list);
  write_file(folder / "club" / "virlo.cfg", club_configuration);
  fs::copy_file(examples / "files.txt", folder / "loose" / "harbour.lst");
  std::string binary;
  for (int round = 0; round < 8; ++round) {
    for (int byte = 0; byte < 256; ++byte) binary += static_cast<char>(byte);
  }
  write_file(folder / "junk" / "picture.bin", binary);
  // The explicit length keeps the NUL bytes; without it the text would end after "H", 3 bytes
  // instead of 16.
  write_file(folder / "junk" / "wide.txt", std::string("\xFF\xFEH\0e\0l\0l\0o\0\r\0\n\0", 16));
  write_file(folder / "junk" / "empty.txt", "");
}

// An empty second member marks the list that write_archive_fixture leaves without a configuration;
// the junk files are not listed.
std::vector<fixture_list> fixture_lists() {
  return {{"bbs/files.txt", "bbs/files.cfg"},
          {"club/list.txt", "club/virlo.cfg"},
          {"loose/harbour.lst", ""}};
}

run_result run_archive(const std::vector<std::string>& args, const fs::path& cwd) {
  return run_command(VIRLO_ARCHIVE_BINARY, args, cwd);
}

run_result run_archive_limited(const std::vector<std::string>& args, const fs::path& cwd,
                               std::size_t file_size_limit, bool ignore_signal) {
  return run_command(VIRLO_ARCHIVE_BINARY, args, cwd,
                     {.file_size = file_size_limit, .file_size_signal_ignored = ignore_signal});
}

archive_server_process::archive_server_process(const std::string& archive, const fs::path& cwd) {
  int pipe_ends[2];
  if (::pipe(pipe_ends) != 0) throw std::runtime_error("pipe failed");
  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    if (::chdir(cwd.c_str()) != 0) ::_exit(126);
    ::dup2(pipe_ends[1], 1);
    ::close(pipe_ends[0]);
    ::close(pipe_ends[1]);
    const int in = ::open("/dev/null", O_RDWR);
    ::dup2(in, 0);
    ::execl(VIRLO_ARCHIVE_BINARY, VIRLO_ARCHIVE_BINARY, "serve", archive.c_str(), "--port", "0",
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(pipe_ends[1]);
  // "serving ARCHIVE on http://127.0.0.1:PORT/"
  std::string line;
  // Blocks until the server ends its first line. If the child dies earlier, read returns 0 only
  // because the parent has closed its own write end.
  char c = 0;
  while (::read(pipe_ends[0], &c, 1) == 1 && c != '\n') line += c;
  ::close(pipe_ends[0]);
  // The last colon precedes the port, and stoi stops at the slash: "8080/" gives 8080.
  const std::size_t colon = line.rfind(':');
  // A throwing constructor runs no destructor, so the child must be reaped here.
  if (colon == std::string::npos) {
    stop();
    throw std::runtime_error("the server did not start: " + line);
  }
  port_ = std::stoi(line.substr(colon + 1));
}

archive_server_process::~archive_server_process() { stop(); }

// Waits until the child is gone. Clearing pid_ makes a second call, such as the destructor's,
// return -1 without signalling.
int archive_server_process::stop() {
  if (pid_ <= 0) return -1;
  ::kill(pid_, SIGTERM);
  int status = 0;
  ::waitpid(pid_, &status, 0);
  pid_ = -1;
  // Death by signal maps to 128 plus its number, as in a shell: SIGTERM, 15, gives 143.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace virlo::testing
