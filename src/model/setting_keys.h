// The keys of a configuration file, spelt as a line must begin to set them.
// The configuration reader, the checker and the suggested configuration all
// take the spellings from here.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace virlo {

enum class setting_key : std::size_t {
  header,
  name_line,
  name_tag,
  name_len,
  trailer,
  files_line,
  description_column,
  file_name_width,
  continuation_indent,
  skip,
  code_page,
  file_name_column,
  header_pattern,
  name_end,
  merge_areas,
  date_format,
  sizes,
  link,
};

// Every key of the settings section, in the order of setting_key.
inline constexpr std::array<std::string_view, 18> setting_keys = {
    "HEADER = ",
    "NAMELINE = ",
    "NAMETAG = ",
    "NAMELEN = ",
    "TRAILER = ",
    "FILESLINE = ",
    "DESCRIPTIONCOLUMN = ",
    "FILENAMEWIDTH = ",
    "CONTINUATIONINDENT = ",
    "SKIP = ",
    "CODEPAGE = ",
    "FILENAMECOLUMN = ",
    "HEADERPATTERN = ",
    "NAMEEND = ",
    "MERGEAREAS = ",
    "DATEFORMAT = ",
    "SIZES = ",
    "LINK = ",
};

// How a line that sets `key` begins: "HEADER = ".
constexpr std::string_view key_text(setting_key key) {
  return setting_keys[static_cast<std::size_t>(key)];
}

// The name of a key as it stands before " = ": "HEADER".
constexpr std::string_view key_name(std::string_view text) {
  return text.substr(0, text.size() - 3);
}
constexpr std::string_view key_name(setting_key key) { return key_name(key_text(key)); }

// A line that begins with this opens the group section.
inline constexpr std::string_view groups_key = "GROUPS";

}  // namespace virlo
