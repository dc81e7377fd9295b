// The lists under a folder, and the configuration of each.
//
// Every file under the folder, in its sub-folders too, is taken for a list,
// but configurations (".cfg"), files and folders whose names begin with a
// dot, the archive itself with its journal files, and what virlo writes of a
// list beside it: NAME.are, .grp, .ipf, .html and .json where a list NAME.*
// is there too, the pages NAME-01.html and on of a split web page, and
// virlo01.ipf and on. Folders reached by a
// symbolic link are not entered (a link could lead in a circle); files
// reached by one are read. A list's configuration is NAME.cfg beside it (the
// list's file name without its extension), else virlo.cfg in its folder, as
// virlo finds it when started there; else none, and one is suggested.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace virlo {

struct found_list {
  std::string relative;  // from the folder, "/" between folders
  std::string path;      // as it is opened: the folder as given, then `relative`
};

// The lists under `folder`, in the order of their relative paths. Fails
// (archive_error) when `folder` is no folder that can be read.
std::vector<found_list> find_lists(const std::string& folder, const std::string& archive_path);

enum class configuration_source { beside, folder, suggested };

// "NAME.cfg", "virlo.cfg" or "suggested", as the archive records it.
const char* source_name(configuration_source source);

struct configuration_choice {
  configuration_source source = configuration_source::suggested;
  std::string path;      // of a configuration file: as it is opened
  std::string relative;  // the same from the folder
};

// The configuration of `list`, by its files as they are now.
configuration_choice configuration_of(const std::string& folder, const found_list& list);

// The system name in the title of a list: its relative path without the
// extension of its file name ("bbs/files" for "bbs/files.txt").
std::string system_name_of(const std::string& relative);

// What a file is, as the build reads it.
struct file_state {
  bool regular = false;  // a regular file; anything else is no list
  std::int64_t size = 0;
  std::int64_t modified = 0;  // nanoseconds since 1970
};

// Reads the whole file `path` into `bytes` (its room kept) and tells what it
// is; a file that is not regular is not read. Nothing, with errno set, when
// it cannot be opened or read.
std::optional<file_state> read_whole_file(const std::string& path, std::string& bytes);

// The state of `path` without reading it; nothing when it cannot be had.
std::optional<file_state> state_of(const std::string& path);

}  // namespace virlo
