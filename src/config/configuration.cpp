#include "config/configuration.h"

#include <cstdint>
#include <limits>

#include "text/trim.h"

namespace virlo {
namespace {

// The smallest description column that leaves room for the blank before it
// and for a continuation prefix.
constexpr std::int32_t description_column_min = 3;

// Sets the field of the key that `line` begins with, if any.
void apply_setting(std::string_view line, run_settings& settings) {
  struct text_key {
    std::string_view key;
    std::string run_settings::*field;
  };
  struct number_key {
    std::string_view key;
    std::int32_t run_settings::*field;
  };
  static constexpr text_key text_keys[] = {
      {"HEADER = ", &run_settings::header_tag},
      {"NAMETAG = ", &run_settings::name_tag},
      {"TRAILER = ", &run_settings::trailer_tag},
  };
  static constexpr number_key number_keys[] = {
      {"NAMELINE = ", &run_settings::name_line},
      {"NAMELEN = ", &run_settings::name_len},
      {"FILESLINE = ", &run_settings::files_line},
      {"DESCRIPTIONCOLUMN = ", &run_settings::description_column},
  };
  for (const text_key& key : text_keys) {
    if (begins_with(line, key.key)) {
      settings.*key.field = std::string(line.substr(key.key.size()));
      return;
    }
  }
  for (const number_key& key : number_keys) {
    if (begins_with(line, key.key)) {
      settings.*key.field = number_value(line.substr(key.key.size()));
      return;
    }
  }
}

std::string name_of(std::string_view trimmed_line) {
  return std::string(skip_leading_blanks(trimmed_line).substr(0, name_max));
}

// Tests the settings in their fixed order and echoes each one that passes.
void test_and_echo(const run_settings& settings, console& out) {
  if (settings.header_tag.empty()) fatal_error(61, "beginning of Area Header undefined");
  out.print("\n area header starts with: ", settings.header_tag, " ");
  if (settings.name_line == 0) fatal_error(62, "NameLine undefined");
  out.print("\n areaname in line: ", settings.name_line, " ");
  if (settings.name_tag.empty()) {
    out.print("\n no areanametag, areaname begins in first column");
  } else {
    out.print("\n areanametag: ", settings.name_tag, " ");
  }
  if (settings.name_len == 0) fatal_error(64, "NameLen undefined");
  out.print("\n areanamelength: ", settings.name_len, " ");
  if (settings.trailer_tag.empty()) {
    out.print("\n no Trailer");
  } else {
    out.print("\n Trailer begins with: ", settings.trailer_tag, " ");
  }
  if (settings.files_line == 0) fatal_error(65, "FilesLine undefined");
  out.print("\n files beginning in line: ", settings.files_line, " ");
  if (settings.description_column == 0) fatal_error(66, "DescriptionColumn undefined");
  if (settings.description_column < description_column_min) {
    fatal_error(67, concat("DescriptionColumn must be ", description_column_min, " or more"));
  }
  out.print("\n file description beginning in column: ", settings.description_column, " ");
}

}  // namespace

std::int32_t number_value(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::int64_t value = 0;
  constexpr std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = std::min(value * 10 + (text[i] - '0'), limit);
  }
  if (negative) return static_cast<std::int32_t>(-value);
  return static_cast<std::int32_t>(std::min(value, limit - 1));
}

void read_configuration(line_reader& file, run_settings& settings, group_map& groups,
                        console& out) {
  bool in_groups = false;
  bool block_open = false;  // a group name has been read and areas may follow
  std::string current_group;
  std::string_view line;
  read_result result;
  while ((result = file.read_line(line)) == read_result::line) {
    if (!line.empty() && line[0] == ';') continue;  // a comment, in either section
    std::string_view trimmed = trim_right(line);
    if (!in_groups) {
      if (begins_with(trimmed, "GROUPS")) {
        in_groups = true;
      } else {
        apply_setting(trimmed, settings);
      }
    } else if (trimmed.empty()) {
      block_open = false;  // a separator: the next name opens a new block
    } else if (!block_open) {
      current_group = name_of(trimmed);
      block_open = true;
    } else {
      if (groups.size() == group_links_max) {
        fatal_error(60, concat("too many areas in the GROUPS section of ", settings.config_path,
                               " (at most ", group_links_max, ")"));
      }
      groups.push_back({name_of(trimmed), current_group});
    }
  }
  if (result == read_result::failure) {
    fatal_error(209, concat("error reading file ", settings.config_path), file.error_number());
  }
  file.close();

  test_and_echo(settings, out);
  out.flush();
  out.print("\n ", groups.size(), " areas defined ");
  out.flush();
}

}  // namespace virlo
