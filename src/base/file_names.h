// Names derived from the path of the file list.
//
// A path's directory part ends at its last "\" or "/" (both separators are
// accepted, so lists named in DOS or in Unix style work alike) or, when it has
// neither, at its last ":" (a drive letter).
#pragma once

#include <string>
#include <string_view>

namespace virlo {

// What follows the directory part of `path`: the file name.
std::string_view file_name_part(std::string_view path);

// `name` without its last "." and what follows it.
std::string_view without_extension(std::string_view name);

// `path` without the extension of its file name; a "." in a directory name
// is left alone. The area list and the group list are named after it.
std::string_view base_name_of(std::string_view path);

// The name of a document for a file list that is not split: the file name of
// `path` with its extension replaced by `extension` (such as ".ipf"), or with
// `extension` appended when it has none.
std::string document_name_of(std::string_view path, std::string_view extension);

}  // namespace virlo
