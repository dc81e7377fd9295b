/*
 * Identifies files by the device and inode numbers from stat(), which follows symbolic links.
 */
#include "io/file_identity.h"

#include <sys/stat.h>

namespace virlo {

file_identity identity_of_path(const std::string& path) {
  struct stat status;
  if (::stat(path.c_str(), &status) != 0) return {};
  return {status.st_dev, status.st_ino, true};
}

file_identity identity_of_descriptor(int fd) {
  struct stat status;
  if (fd < 0 || ::fstat(fd, &status) != 0) return {};
  return {status.st_dev, status.st_ino, true};
}

// A path that names no file yet has an unknown identity, which equals nothing, so it passes.
bool input_files::contains(const std::string& path) const {
  file_identity output = identity_of_path(path);
  return output == configuration || output == file_list;
}

}  // namespace virlo
