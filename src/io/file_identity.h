// Which file a name stands for, so that an output never replaces an input,
// whatever name or link leads to it.
#pragma once

#include <sys/types.h>

#include <string>

namespace virlo {

struct file_identity {
  dev_t device = 0;
  ino_t inode = 0;
  bool known = false;

  bool operator==(const file_identity& other) const {
    return known && other.known && device == other.device && inode == other.inode;
  }
};

// The file that `path` names now; not known when it does not exist.
file_identity identity_of_path(const std::string& path);

// The file that the open descriptor `fd` stands for.
file_identity identity_of_descriptor(int fd);

// The files a run reads. No output file may replace one of them.
struct input_files {
  file_identity configuration;
  file_identity file_list;

  bool contains(const std::string& path) const;
};

}  // namespace virlo
