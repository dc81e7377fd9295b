/*
 * Reads the configuration in two steps: parse_configuration goes through the lines and stores what
 * they say, then test_settings checks the values and echoes them. Lines before the groups key are
 * settings; after it come blocks of a group name and its areas, separated by blank lines. Parsing
 * accepts odd values as they are, and the tests refuse them later. The order of the tests matters,
 * as later bounds rely on values tested earlier.
 */
#include "config/configuration.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "base/errors.h"
#include "base/text.h"
#include "io/code_page.h"
#include "reading/list_rules.h"

namespace virlo {
namespace {

// The smallest description column that leaves room for the blank before it
// and for a continuation prefix.
constexpr std::int32_t description_column_min = 3;

// Sets the field of the key that `line` begins with, if any, and gives that
// key (empty when the line sets nothing). Fails with 70 when the line is one
// SKIP line too many.
std::string_view apply_setting(std::string_view line, list_layout& layout,
                               const std::string& config_path) {
  // Pairs a key with the member it sets, so a key of an existing kind needs just one more row.
  // Keys are matched by how the line begins and the first match wins: a new key that begins with
  // the text of an earlier one would never be reached.
  struct text_key {
    setting_key key;
    std::string list_layout::*field;
  };
  struct number_key {
    setting_key key;
    std::int32_t list_layout::*field;
  };
  static constexpr text_key text_keys[] = {
      {setting_key::header, &list_layout::header_tag},
      {setting_key::name_tag, &list_layout::name_tag},
      {setting_key::trailer, &list_layout::trailer_tag},
  };
  static constexpr number_key number_keys[] = {
      {setting_key::name_line, &list_layout::name_line},
      {setting_key::name_len, &list_layout::name_len},
      {setting_key::files_line, &list_layout::files_line},
      {setting_key::description_column, &list_layout::description_column},
  };
  for (const text_key& key : text_keys) {
    if (begins_with(line, key_text(key.key))) {
      layout.*key.field = std::string(line.substr(key_text(key.key).size()));
      return key_text(key.key);
    }
  }
  for (const number_key& key : number_keys) {
    if (begins_with(line, key_text(key.key))) {
      // A key given again replaces the earlier value, unlike SKIP lines, which add up.
      layout.*key.field = number_value(line.substr(key_text(key.key).size()));
      return key_text(key.key);
    }
  }
  constexpr std::string_view file_name_width_key = key_text(setting_key::file_name_width);
  constexpr std::string_view continuation_indent_key = key_text(setting_key::continuation_indent);
  constexpr std::string_view skip_key = key_text(setting_key::skip);
  constexpr std::string_view code_page_key = key_text(setting_key::code_page);
  if (begins_with(line, file_name_width_key)) {
    // The field becomes set even if the value has no digits. It then holds 0, which the range test
    // refuses, instead of passing as not given.
    layout.file_name_width = number_value(line.substr(file_name_width_key.size()));
    return file_name_width_key;
  }
  if (begins_with(line, continuation_indent_key)) {
    layout.continuation_indent = number_value(line.substr(continuation_indent_key.size()));
    return continuation_indent_key;
  }
  if (begins_with(line, skip_key)) {
    // Tested before adding, so exactly skip_patterns_max patterns are allowed and the next line
    // fails.
    if (layout.skip_patterns.size() == skip_patterns_max) {
      fatal_error(error_code::too_many_skip_lines, {config_path, decimal(skip_patterns_max)});
    }
    layout.skip_patterns.emplace_back(line.substr(skip_key.size()));
    return skip_key;
  }
  if (begins_with(line, code_page_key)) {
    layout.code_page = number_value(line.substr(code_page_key.size()));
    return code_page_key;
  }
  constexpr std::string_view file_name_column_key = key_text(setting_key::file_name_column);
  if (begins_with(line, file_name_column_key)) {
    layout.file_name_column = number_value(line.substr(file_name_column_key.size()));
    return file_name_column_key;
  }
  // The keys of texts that must not be empty: written without a value, they
  // set the empty text, which the test of the settings refuses.
  struct optional_text_key {
    setting_key key;
    std::optional<std::string> list_layout::*field;
  };
  static constexpr optional_text_key optional_text_keys[] = {
      {setting_key::header_pattern, &list_layout::header_pattern},
      {setting_key::name_end, &list_layout::name_end},
      {setting_key::merge_areas, &list_layout::merge_areas},
      {setting_key::date_format, &list_layout::date_format},
      {setting_key::sizes, &list_layout::sizes},
      {setting_key::link, &list_layout::link},
  };
  for (const optional_text_key& key : optional_text_keys) {
    const std::string_view text = key_text(key.key);
    if (begins_with(line, text)) {
      layout.*key.field = std::string(line.substr(text.size()));
      return text;
    }
    // The line has lost its trailing blanks, so a key whose text ends in a blank no longer begins
    // it when the value is missing. The key returned is still the whole one and can be longer than
    // the line.
    if (line == trim_right(text)) {
      layout.*key.field = std::string();
      return text;
    }
  }
  return {};
}

std::string name_of(std::string_view trimmed_line) {
  // Leading blanks go first, so they do not use up any of the name_max characters.
  return std::string(skip_leading_blanks(trimmed_line).substr(0, name_max));
}

bool cut_when_kept(std::string_view trimmed_line) {
  // Must measure the name just as name_of does, or the flag would not match what was really cut.
  return skip_leading_blanks(trimmed_line).size() > name_max;
}

// Tests the settings in their fixed order and echoes each one that passes.
void test_and_echo(const list_layout& layout, console& out) {
  // One of tag and pattern is enough; if both are given, both are echoed.
  if (layout.header_tag.empty() && !layout.header_pattern) {
    fatal_error(error_code::header_undefined);
  }
  if (!layout.header_tag.empty()) out.print("\n area header starts with: ", layout.header_tag, " ");
  if (layout.header_pattern) {
    if (layout.header_pattern->empty()) fatal_error(error_code::header_pattern_empty);
    out.print("\n area header matches: ", *layout.header_pattern, " ");
  }
  // For these numbers 0 counts as undefined. number_value gives 0 for text without a leading
  // number, so a value such as "abc" ends here too.
  if (layout.name_line == 0) fatal_error(error_code::name_line_undefined);
  out.print("\n areaname in line: ", layout.name_line, " ");
  if (layout.name_tag.empty()) {
    out.print("\n no areanametag, areaname begins in first column");
  } else {
    out.print("\n areanametag: ", layout.name_tag, " ");
  }
  if (layout.name_len == 0) fatal_error(error_code::name_len_undefined);
  out.print("\n areanamelength: ", layout.name_len, " ");
  if (layout.trailer_tag.empty()) {
    out.print("\n no Trailer");
  } else {
    out.print("\n Trailer begins with: ", layout.trailer_tag, " ");
  }
  if (layout.files_line == 0) fatal_error(error_code::files_line_undefined);
  out.print("\n files beginning in line: ", layout.files_line, " ");
  if (layout.description_column == 0) fatal_error(error_code::description_column_undefined);
  // Tested after 0, so that a missing column gets its own message; 1, 2 and negative values end
  // here.
  if (layout.description_column < description_column_min) {
    fatal_error(error_code::description_column_too_small, {decimal(description_column_min)});
  }
  out.print("\n file description beginning in column: ", layout.description_column, " ");

  // The keys beyond the classic ones show only when they are given.
  if (layout.file_name_width) {
    const std::int32_t widest = widest_file_name_width(layout);
    if (*layout.file_name_width < 1 || *layout.file_name_width > widest) {
      fatal_error(error_code::file_name_width_out_of_range, {decimal(widest)});
    }
    out.print("\n file name width: ", *layout.file_name_width, " ");
  }
  if (layout.continuation_indent) {
    if (*layout.continuation_indent < 1) fatal_error(error_code::continuation_indent_too_small);
    out.print("\n continuation lines indented by: ", *layout.continuation_indent, " ");
  }
  for (const std::string& pattern : layout.skip_patterns) {
    out.print("\n skipping lines like: ", pattern, " ");
  }
  // Checked whatever the document: a code page that cannot be had is a
  // fault of the configuration, found before the list is read.
  if (layout.code_page) {
    // Loaded just to see whether it can be had; the page itself is dropped.
    if (!code_page::load(*layout.code_page)) {
      fatal_error(error_code::unknown_code_page,
                  {decimal(*layout.code_page), known_code_pages_text()});
    }
    out.print("\n code page: ", *layout.code_page, " ");
  }
  if (layout.file_name_column) {
    // A name must begin within its field. A width that was given has already passed its test
    // against the widest, so the minimum matters when the classic width is used and the layout has
    // less room than that.
    const std::int32_t last = std::min(layout.file_name_width.value_or(classic_file_name_width),
                                       widest_file_name_width(layout));
    if (*layout.file_name_column < 1 || *layout.file_name_column > last) {
      fatal_error(error_code::file_name_column_out_of_range, {decimal(last)});
    }
    out.print("\n file names beginning in column: ", *layout.file_name_column, " ");
  }
  if (layout.name_end) {
    if (layout.name_end->empty()) fatal_error(error_code::name_end_empty);
    out.print("\n areaname ends before: ", *layout.name_end, " ");
  }
  if (layout.merge_areas) {
    const bool merge = merges_areas(layout);
    // Three outcomes: merged, kept apart for "no" in upper or lower case, and an error for
    // anything else, the empty text included.
    if (!merge && compare_nocase(*layout.merge_areas, "no") != 0) {
      fatal_error(error_code::merge_areas_unknown, {*layout.merge_areas});
    }
    out.print(merge ? "\n areas of one name in a row merged"
                    : "\n areas of one name in a row kept apart");
  }
  if (layout.date_format) {
    // An empty format holds no percent sign, so it is refused here as well.
    if (layout.date_format->find('%') == std::string::npos) {
      fatal_error(error_code::date_format_invalid, {*layout.date_format});
    }
    out.print("\n file dates read as: ", *layout.date_format, " ");
  }
  if (layout.sizes) {
    const bool sizes = reads_sizes(layout);
    if (!sizes && compare_nocase(*layout.sizes, "no") != 0) {
      fatal_error(error_code::sizes_unknown, {*layout.sizes});
    }
    out.print(sizes ? "\n file sizes read" : "\n file sizes not read");
  }
  if (layout.link) {
    // The placeholder must be written exactly so, in lower case; an empty link fails the same
    // test.
    if (layout.link->find("{name}") == std::string::npos) {
      fatal_error(error_code::link_without_name, {*layout.link});
    }
    out.print("\n files linked to: ", *layout.link, " ");
  }
}

}  // namespace

// Reads leading white space, one sign and the digits up to the first other character: " -12x"
// gives -12 and "x12" gives 0. It never fails; values out of range stop at the nearest limit.
std::int32_t number_value(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::int64_t value = 0;
  // This is 2147483648, one more than the largest value, because the negative range reaches one
  // further.
  constexpr std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // Capped after each digit, so even a very long number cannot overflow the 64-bit value.
    // "9999999999" ends as 2147483647, and with a minus sign as -2147483648.
    value = std::min(value * 10 + (text[i] - '0'), limit);
  }
  if (negative) return static_cast<std::int32_t>(-value);
  return static_cast<std::int32_t>(std::min(value, limit - 1));
}

configuration parse_configuration(line_reader& file, const std::string& config_path) {
  configuration config;
  group_map& groups = config.groups;
  bool block_open = false;  // a group name has been read and areas may follow
  std::string current_group;
  std::string_view line;
  read_result result;
  while ((result = file.read_line(line)) == read_result::line) {
    // Looks at the untrimmed line, so the semicolon must stand in the first column. Inside a block
    // a comment does not end the block.
    if (!line.empty() && line[0] == ';') continue;  // a comment, in either section
    const std::int64_t line_number = file.line_number();
    std::string_view trimmed = trim_right(line);
    // groups_line doubles as the state: while it is 0 the lines are settings, and afterwards no
    // setting key is recognized.
    if (config.groups_line == 0) {
      if (begins_with(trimmed, groups_key)) {
        config.groups_line = line_number;
      } else {
        std::string_view key = apply_setting(trimmed, config.layout, config_path);
        // Lines that set nothing are stored too, with an empty key, so that checks can still see
        // them. The texts are copied because the view is used for the next line again.
        config.setting_lines.push_back({line_number, std::string(trimmed), std::string(key)});
      }
    } else if (trimmed.empty()) {
      block_open = false;  // a separator: the next name opens a new block
    } else if (!block_open) {
      // The first line of a block names the group, the following ones its areas. G1, A1, A2, a
      // blank line, G2, A3 links A1 and A2 to G1 and A3 to G2.
      current_group = name_of(trimmed);
      block_open = true;
      config.group_blocks.push_back({line_number, current_group, cut_when_kept(trimmed)});
    } else {
      if (groups.size() == group_links_max) {
        fatal_error(error_code::too_many_group_links, {config_path, decimal(group_links_max)});
      }
      groups.push_back({name_of(trimmed), current_group, line_number, cut_when_kept(trimmed)});
    }
  }
  // The loop ends both at the end of the file and on a failed read. Without this test a file read
  // halfway would pass as a complete configuration.
  if (result == read_result::failure) {
    fatal_file_error(error_code::configuration_read_failed, file.error_number(), {config_path});
  }
  file.close();
  return config;
}

void test_settings(const configuration& config, console& out) {
  test_and_echo(config.layout, out);
  out.flush();
  // Counts the area lines, not the groups; an area listed twice counts twice.
  out.print("\n ", config.groups.size(), " areas defined ");
  out.flush();
}

configuration read_configuration(line_reader& file, const std::string& config_path, console& out) {
  // The whole file is parsed before anything is echoed, so a failed read or too many lines show up
  // before the first setting is printed.
  configuration config = parse_configuration(file, config_path);
  test_settings(config, out);
  return config;
}

}  // namespace virlo
