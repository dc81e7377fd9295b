// A configuration saved in another code page than its file list.
//
// The texts of a configuration are the list's own bytes: the header tag, the
// name tag, the area names of its groups. A suggested configuration holds
// "╔═══" as the list has it, one byte a character in code page 437; an
// editor that saves the file as UTF-8 writes two or three bytes for each of
// these characters, and the header no longer begins a line. Such a text is
// read in the list's code page (CODEPAGE, 437 by default) where it is UTF-8
// with a character beyond ASCII, matches no line of the list as it stands,
// and matches once each of its characters is the byte of the code page. The
// group names, which match nothing, are read so too once another text was,
// since the file is then known to be UTF-8. Texts of plain ASCII, and bytes
// that are no UTF-8, are never touched: such configurations read the list
// as they always did.
//
// The texts are read before the scan (the settings, against every line of
// the list) and after it (the names, against its areas), so that the scan,
// the lists, the document writers and the checker all see the same texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "io/file_list.h"
#include "model/areas.h"
#include "model/list_layout.h"

namespace virlo {

// The texts of a configuration that are matched against the list.
enum class config_text {
  header_tag,      // HEADER: header lines begin with it
  header_pattern,  // HEADERPATTERN: header lines match it
  name_tag,        // NAMETAG: name lines hold it
  name_end,        // NAMEEND: name lines hold it
  trailer_tag,     // TRAILER: the trailer line begins with it
  skip_pattern,    // SKIP: the lines left out match it
  area_name,       // an area line of the group section: an area has that name
  group_name,      // a group line: matches nothing of the list
};

// A UTF-8 text of the configuration.
struct utf8_text {
  config_text kind = config_text::header_tag;
  std::size_t index = 0;   // which SKIP pattern, group link or group block
  std::string as_written;  // as the configuration holds it
  // Read in the code page: the first line of the list it matches so, for an
  // area name the area's header line; 0 for a group name.
  std::int64_t list_line = 0;
  bool in_code_page = true;  // the code page has each of its characters
};

// What was read in the list's code page, and which UTF-8 texts of the
// settings match the list in neither form.
struct config_texts {
  std::int32_t code_page = 0;
  std::vector<utf8_text> turned;
  std::vector<utf8_text> unmatched;
};

// Reads each text of `layout` in its code page where it is UTF-8 and only so
// matches a line of `list`. For that the whole list is read once, and its
// first byte made the next one to be read again, when a text holds a byte
// above 127 and is UTF-8; otherwise, and for a list that cannot be read
// twice (a pipe), it is not read at all. Fails with 109 when reading fails.
config_texts read_layout_texts(file_list& list, list_layout& layout);

// Reads each area name of the group section of `config` in the code page
// where it is UTF-8 and only so names an area of `areas`; then, where any
// text was read in the code page, every group name that is UTF-8 and that
// the code page holds.
void read_group_texts(config_texts& texts, const area_table& areas, configuration& config);

// What the lines of the list do with a text of `kind`: "begins with",
// "holds", "matches".
std::string_view what_lines_do(config_text kind);

// The name of a setting's text ("HEADER"), or "area" or "group name".
std::string_view text_name(config_text kind);

// Why a text of the settings matches no line: "is UTF-8 text, and no line
// of LIST begins with it, neither as UTF-8 nor in code page 437: ...".
std::string why_unmatched(const utf8_text& text, std::int32_t code_page,
                          const std::string& list_path);

// The likely cause of a list without areas, as a line of its own for the
// report of error 20: a header text of the configuration that is UTF-8 and
// matches no line. Empty when the configuration tells none.
std::string no_areas_cause(const config_texts& texts, const std::string& config_path,
                           const std::string& list_path);

// What was read in the code page, for the console: "HEADER, SKIP, 3 area
// names, 1 group name".
std::string turned_summary(const config_texts& texts);

}  // namespace virlo
