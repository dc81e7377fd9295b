/*
 * Walks a folder for lists, picks the configuration of each and reads files with their state.
 * find_lists works in two passes: the walk gathers candidates, then outputs are dropped by
 * comparing their stems with those of the other files, which needs the complete set. Relative
 * paths with "/" are the common key: the small helpers split them into folder, stem and extension,
 * and joined() puts the folder back in front for opening. Failures to read one file come back as
 * an empty optional, while a folder that cannot be walked throws.
 */
#include "archive/list_finder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <system_error>

#include "archive/archive_error.h"
#include "base/file_names.h"
#include "base/text.h"

namespace virlo {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t read_block = std::size_t{1} << 20;

// Any case of the extension counts, so "FILES.CFG" is a configuration too.
bool is_configuration_name(const std::string& name) {
  return name.size() >= 4 &&
         compare_nocase(std::string_view(name).substr(name.size() - 4), ".cfg") == 0;
}

// The weak form also resolves a path whose last parts do not exist yet, such as an archive still
// to be created. On an error the path is compared as given.
fs::path canonical_or_same(const fs::path& path) {
  std::error_code error;
  fs::path canonical = fs::weakly_canonical(path, error);
  return error ? path : canonical;
}

// The file name of `relative` without its extension.
std::string stem_of(const std::string& relative) {
  const std::size_t slash = relative.rfind('/');
  const std::string name = slash == std::string::npos ? relative : relative.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  // Only the last extension goes: "bbs/files.tar.gz" gives "files.tar". A dot in front is part of
  // the name and not the start of an extension.
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// Keeps the closing slash, so a name can be appended directly: "bbs/files.txt" gives "bbs/", and a
// file at the top gives an empty string.
std::string folder_of(const std::string& relative) {
  const std::size_t slash = relative.rfind('/');
  return slash == std::string::npos ? std::string() : relative.substr(0, slash + 1);
}

std::string joined(const std::string& folder, const std::string& relative) {
  if (folder.empty() || folder.back() == '/') return folder + relative;
  return folder + "/" + relative;
}

// The extension of the file name of `relative`, in lower case.
std::string extension_of(const std::string& relative) {
  const std::size_t slash = relative.rfind('/');
  const std::size_t dot = relative.rfind('.');
  // A dot before the last slash belongs to a folder: "v1.0/files" has no extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  std::string extension = relative.substr(dot + 1);
  for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return extension;
}

// Named as virlo names what it writes: the area and group lists, the
// document, the web page and the catalogue.
bool is_output_name(const std::string& relative) {
  const std::string extension = extension_of(relative);
  return extension == "are" || extension == "grp" || extension == "ipf" || extension == "html" ||
         extension == "json";
}

// The list's stem an output was named after: "files" for "files.are" and
// for "files-02.html", a page of a split web page.
std::string output_stem_of(const std::string& relative) {
  std::string stem = stem_of(relative);
  // For "files-02" the third character from the end is '-' and two digits follow, so three
  // characters are cut and "files" is left. "files-100" stays whole, and so does a bare "-02",
  // which would leave nothing.
  if (extension_of(relative) == "html" && stem.size() > 3 && stem[stem.size() - 3] == '-' &&
      std::isdigit(static_cast<unsigned char>(stem[stem.size() - 2])) != 0 &&
      std::isdigit(static_cast<unsigned char>(stem.back())) != 0) {
    stem.resize(stem.size() - 3);
  }
  return stem;
}

// "virlo01.ipf" and on: the parts of a split IPF document.
bool is_split_document_name(const std::string& relative) {
  const std::string stem = stem_of(relative);
  return extension_of(relative) == "ipf" && stem.size() == 7 && stem.starts_with("virlo") &&
         std::isdigit(static_cast<unsigned char>(stem[5])) != 0 &&
         std::isdigit(static_cast<unsigned char>(stem[6])) != 0;
}

file_state state_from(const struct stat& status) {
  file_state state;
  state.regular = S_ISREG(status.st_mode);
  state.size = status.st_size;
  // Seconds are widened to 64 bits before the multiplication; 2 s and 5 ns give 2000000005.
  state.modified = std::int64_t{status.st_mtim.tv_sec} * 1000000000 + status.st_mtim.tv_nsec;
  return state;
}

// Tells whether a regular file is there, with links followed; it does not try to open it.
bool is_readable_file(const std::string& path) {
  struct stat status;
  return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace

std::vector<found_list> find_lists(const std::string& folder, const std::string& archive_path) {
  std::error_code error;
  if (!fs::is_directory(folder, error)) {
    throw archive_error(concat(folder, ": no folder of lists"));
  }
  // Both sides are resolved before they are compared, so the archive is recognised through a link
  // or another spelling of its path.
  const fs::path archive = canonical_or_same(archive_path);
  const std::string archive_text = archive.string();
  std::vector<found_list> lists;
  fs::recursive_directory_iterator walk(folder, fs::directory_options::skip_permission_denied,
                                        error);
  if (error) throw archive_error(concat("cannot read the folder ", folder, ": ", error.message()));
  for (; walk != fs::recursive_directory_iterator(); walk.increment(error)) {
    if (error)
      throw archive_error(concat("cannot read the folder ", folder, ": ", error.message()));
    const fs::directory_entry& entry = *walk;
    const std::string name = entry.path().filename().string();
    const bool link = entry.is_symlink(error);
    if (name.starts_with(".") || (!link && entry.is_directory(error))) {
      // Without this the walk would go down into a hidden folder although the folder itself is
      // passed over. Other folders are just no candidates; the walk still enters them.
      if (name.starts_with(".")) walk.disable_recursion_pending();
      continue;
    }
    // A link to a folder is passed over; to a file, read.
    if (link && entry.is_directory(error)) continue;
    if (is_configuration_name(name)) continue;
    const std::string candidate = canonical_or_same(entry.path()).string();
    // The suffixes are those of the files SQLite keeps beside a database while it is in use.
    if (candidate == archive_text || candidate == archive_text + "-wal" ||
        candidate == archive_text + "-shm" || candidate == archive_text + "-journal") {
      continue;
    }
    found_list list;
    list.relative = entry.path().lexically_relative(folder).generic_string();
    list.path = joined(folder, list.relative);
    lists.push_back(std::move(list));
  }
  // The order in which a file system gives its entries is not fixed; sorting makes the result the
  // same from run to run.
  std::sort(lists.begin(), lists.end(),
            [](const found_list& a, const found_list& b) { return a.relative < b.relative; });
  // virlo's outputs of a list beside it are no lists.
  std::set<std::string> stems;
  // All stems are gathered before anything is erased, since "files.are" sorts ahead of the
  // "files.txt" that makes it an output. The folder is part of the key, so a list elsewhere with
  // the same name does not count.
  for (const found_list& list : lists) {
    if (!is_output_name(list.relative))
      stems.insert(folder_of(list.relative) + stem_of(list.relative));
  }
  // An output name alone is not enough: "index.html" with no other "index" file beside it stays a
  // list. Parts of a split document go in any case, as their names do not tell the list.
  std::erase_if(lists, [&](const found_list& list) {
    return is_output_name(list.relative) &&
           (stems.count(folder_of(list.relative) + output_stem_of(list.relative)) != 0 ||
            is_split_document_name(list.relative));
  });
  return lists;
}

const char* source_name(configuration_source source) {
  switch (source) {
    case configuration_source::beside:
      return "NAME.cfg";
    case configuration_source::folder:
      return "virlo.cfg";
    case configuration_source::suggested:
      // Leaves the switch for the return below, which also gives functions that end without a
      // match a value.
      break;
  }
  return "suggested";
}

// For "bbs/files.txt" this tries "bbs/files.cfg", then "bbs/virlo.cfg". With neither, the choice
// keeps its default source and empty paths.
configuration_choice configuration_of(const std::string& folder, const found_list& list) {
  configuration_choice choice;
  const std::string beside = folder_of(list.relative) + stem_of(list.relative) + ".cfg";
  const std::string in_folder = folder_of(list.relative) + "virlo.cfg";
  if (is_readable_file(joined(folder, beside))) {
    choice.source = configuration_source::beside;
    choice.relative = beside;
  } else if (is_readable_file(joined(folder, in_folder))) {
    choice.source = configuration_source::folder;
    choice.relative = in_folder;
  } else {
    return choice;
  }
  choice.path = joined(folder, choice.relative);
  return choice;
}

std::string system_name_of(const std::string& relative) {
  return folder_of(relative) + stem_of(relative);
}

std::optional<file_state> read_whole_file(const std::string& path, std::string& bytes) {
  bytes.clear();
  // Not blocking: a pipe among the lists is passed over, not waited for.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat status;
  // Asked of the open descriptor and not of the path, so the state is that of the very file read,
  // even if the path is replaced meanwhile.
  if (::fstat(fd, &status) != 0) {
    // close() may change errno, which the caller is to find as the failed call left it.
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return std::nullopt;
  }
  const file_state state = state_from(status);
  if (!state.regular) {
    ::close(fd);
    return state;
  }
  // The extra block is for the last read, the one that finds the end: a file of 10 bytes needs 10
  // + 1048576 then, just what is reserved, so an unchanged file causes no further allocation.
  bytes.reserve(static_cast<std::size_t>(state.size) + read_block);
  for (;;) {
    const std::size_t used = bytes.size();
    bytes.resize(used + read_block);
    const ssize_t got = ::read(fd, bytes.data() + used, read_block);
    if (got < 0) {
      if (errno == EINTR) {
        // The block added for this try is taken back, or the next round would count its zero bytes
        // as data.
        bytes.resize(used);
        continue;
      }
      const int saved = errno;
      ::close(fd);
      bytes.clear();
      errno = saved;
      return std::nullopt;
    }
    // A read may give less than a block, so the size follows what came, and only a read of 0 bytes
    // ends the loop.
    bytes.resize(used + static_cast<std::size_t>(got));
    if (got == 0) break;
  }
  ::close(fd);
  return state;
}

std::optional<file_state> state_of(const std::string& path) {
  struct stat status;
  if (::stat(path.c_str(), &status) != 0) return std::nullopt;
  return state_from(status);
}

}  // namespace virlo
