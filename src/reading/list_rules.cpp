/*
 * Finds area names, measures file name fields and matches wildcards, for the line rules that need
 * more than a column test. Header and SKIP patterns share matches_as_a_whole, and
 * wider_name_length asks is_file_entry itself, so each rule has one definition. Nothing is kept
 * between calls; area_name_in returns a view into the caller's line.
 */
#include "reading/list_rules.h"

#include <fnmatch.h>

#include <algorithm>
#include <array>

#include "model/areas.h"

namespace virlo {

std::optional<std::size_t> name_start_in(std::string_view name_line, const list_layout& layout) {
  if (layout.name_tag.empty()) return 0;
  const std::size_t tag = name_line.find(layout.name_tag);
  if (tag == std::string_view::npos) return std::nullopt;
  return tag + layout.name_tag.size();
}

std::optional<std::string_view> area_name_in(std::string_view name_line,
                                             const list_layout& layout) {
  const std::optional<std::size_t> name_start = name_start_in(name_line, layout);
  if (!name_start) return std::nullopt;
  // The length is taken as unsigned: a negative one takes the rest of the line.
  std::size_t length = static_cast<std::uint32_t>(layout.name_len);
  // The search starts at the name, so a name end inside or before the tag does not count. When
  // none is found, npos leaves the length as it was.
  if (layout.name_end) {
    length = std::min(length, name_line.substr(*name_start).find(*layout.name_end));
  }
  std::string_view name = name_line.substr(*name_start, length);
  return skip_leading_blanks(trim_right(name)).substr(0, name_max);
}

std::size_t name_end_column(std::string_view line, const list_layout& layout) {
  const std::size_t first = file_name_column(layout);
  if (line.size() < first || !all_blanks(line.data(), first - 1)) return 0;
  return first - 1 + first_word_length(line.substr(first - 1));
}

std::size_t wider_name_length(std::string_view line, const list_layout& layout) {
  const std::size_t length = name_end_column(line, layout);
  const std::size_t today = name_blank_column(layout) - 1;
  const auto widest = static_cast<std::size_t>(widest_file_name_width(layout));
  // With a field of 12, a word of 15 covers the blank column 13, so the line is no entry yet;
  // column 16 must then be the blank. The size test keeps line[length] in range.
  if (length <= today || length > widest || length >= line.size() || line[length] != ' ') {
    return 0;
  }
  list_layout wider = layout;
  wider.file_name_width = static_cast<std::int32_t>(length);
  return is_file_entry(line, wider) ? length : 0;
}

std::size_t name_width_needed(std::span<const std::int64_t> name_lengths, std::size_t narrowest) {
  std::int64_t names = 0;
  for (std::int64_t count : name_lengths) names += count;
  std::int64_t shorter = 0;
  std::size_t width = 0;
  // Of 100 names, 98 up to 12 long, one of 15 and one of 20: at 12, 9800 is below 9900; at 15,
  // 9900 is not, so the width is 15. Without names it stays 0 and `narrowest` decides.
  while (width + 1 < name_lengths.size() && (shorter += name_lengths[width]) * 100 < names * 99) {
    ++width;
  }
  return std::max(width, narrowest);
}

// fnmatch wants a terminated text; a line is never longer than a piece.
bool matches_as_a_whole(const std::string& pattern, std::string_view trimmed_line) {
  std::array<char, line_piece_max + 1> text;
  const std::size_t length = std::min(trimmed_line.size(), line_piece_max);
  trimmed_line.copy(text.data(), length);
  text[length] = '\0';
  return ::fnmatch(pattern.c_str(), text.data(), 0) == 0;
}

bool matches_header_pattern(std::string_view line, const list_layout& layout) {
  // The pattern must be set; is_header checks that first.
  return matches_as_a_whole(*layout.header_pattern, trim_right(line));
}

std::optional<char> header_first_byte(const list_layout& layout) {
  // The tag decides even beside a pattern, as is_header demands both.
  if (!layout.header_tag.empty()) return layout.header_tag[0];
  if (!layout.header_pattern || layout.header_pattern->empty()) return std::nullopt;
  const std::string& pattern = *layout.header_pattern;
  if (pattern[0] == '*' || pattern[0] == '?' || pattern[0] == '[') return std::nullopt;
  // A backslash quotes the next character, so a pattern "\*x" begins with a plain "*".
  if (pattern[0] == '\\')
    return pattern.size() > 1 ? std::optional<char>(pattern[1]) : std::nullopt;
  return pattern[0];
}

bool merges_areas(const list_layout& layout) {
  return layout.merge_areas && compare_nocase(*layout.merge_areas, "yes") == 0;
}

bool reads_sizes(const list_layout& layout) {
  return layout.sizes && compare_nocase(*layout.sizes, "yes") == 0;
}

std::optional<std::size_t> skip_pattern_of(std::string_view trimmed_line,
                                           const list_layout& layout) {
  // The first match wins, and its index may be 0, so callers must test the optional and not the
  // number.
  for (std::size_t i = 0; i < layout.skip_patterns.size(); ++i) {
    if (matches_as_a_whole(layout.skip_patterns[i], trimmed_line)) return i;
  }
  return std::nullopt;
}

}  // namespace virlo
