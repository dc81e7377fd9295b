// A folder of its own under the system's temporary folder, removed with
// everything in it when it goes: where a suggested configuration, or the
// stored copy of a list and its configuration, lies while virlo reads it.
#pragma once

#include <string>
#include <string_view>

namespace virlo {

class temp_folder {
 public:
  // Fails (archive_error) when no folder can be made.
  temp_folder();
  ~temp_folder();
  temp_folder(const temp_folder&) = delete;
  temp_folder& operator=(const temp_folder&) = delete;

  const std::string& path() const { return path_; }
  // Writes `bytes` into the file `name` of the folder and gives its path.
  // Fails (archive_error) when it cannot be written.
  std::string write(const std::string& name, std::string_view bytes) const;

 private:
  std::string path_;
};

}  // namespace virlo
