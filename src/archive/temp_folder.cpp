/*
 * Makes a folder with a unique name on construction, lets write put files into it, and removes the
 * whole tree on destruction, so the paths that write gives hold no longer than the object.
 */
#include "archive/temp_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "archive/archive_error.h"
#include "base/text.h"

namespace virlo {

temp_folder::temp_folder() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern =
      concat(base != nullptr && *base != '\0' ? base : "/tmp", "/virlo-archive.XXXXXX");
  // mkdtemp overwrites the X's in place, so it gets a writable copy ended by a zero byte;
  // `pattern` stays whole for the message.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (::mkdtemp(name.data()) == nullptr) {
    throw archive_error(
        concat("cannot make a temporary folder ", pattern, ": ", std::strerror(errno)));
  }
  path_ = name.data();
}

temp_folder::~temp_folder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string temp_folder::write(const std::string& name, std::string_view bytes) const {
  const std::string path = concat(path_, "/", name);
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  bool written = fd >= 0;
  while (written && !bytes.empty()) {
    const ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      written = false;
      break;
    }
    // A short write is no failure: if 4 of 10 bytes went out, the next round writes the other 6.
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  const int error = errno;
  if (fd >= 0 && ::close(fd) != 0) written = false;
  if (!written) throw archive_error(concat("cannot write ", path, ": ", std::strerror(error)));
  return path;
}

}  // namespace virlo
