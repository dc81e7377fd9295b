/*
 * Replaces UTF-8 texts of a configuration by their code page bytes where only those bytes are
 * found in the file list, and words the messages about it. The settings come first:
 * read_layout_texts gathers candidates, tries both forms of each against the lines and rewinds the
 * list. After the scan has produced the areas, read_group_texts does the same for area names by
 * lookup, then for group names once something else was turned. Both record their work in one
 * config_texts, from which the message functions at the end build their wording.
 */
#include "reading/config_texts.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "base/text.h"
#include "io/code_page.h"
#include "model/setting_keys.h"
#include "reading/list_rules.h"

namespace virlo {
namespace {

// A text that may be read in the code page: UTF-8 with a character beyond
// ASCII. Its form in the code page, when the code page has every character.
struct turnable_text {
  config_text kind;
  std::size_t index = 0;
  // Points into the layout itself, so the layout's optional texts and its vector of SKIP patterns
  // must not be reset or resized while candidates are in use.
  std::string* field = nullptr;  // where the layout keeps it
  std::string as_written;
  std::optional<std::string> turned;
  std::int64_t line_as_written = 0;  // the first line it matches as it stands
  std::int64_t line_turned = 0;      // the first line its code page form matches
};

// Where char is signed, bytes from 0x80 up are negative and would never pass the comparison
// without the cast.
bool beyond_ascii(std::string_view text) {
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

bool is_candidate(std::string_view text) { return beyond_ascii(text) && is_utf8_text(text); }

// Follows the way each kind of text is applied to a line: at its start, anywhere in it, or as a
// pattern for the whole line without its trailing blanks. Area and group names give false here,
// since read_group_texts handles them without looking at lines.
bool line_matches(config_text kind, const std::string& text, std::string_view line) {
  switch (kind) {
    case config_text::header_tag:
    case config_text::trailer_tag:
      return begins_with(line, text);
    case config_text::name_tag:
    case config_text::name_end:
      return line.find(text) != std::string_view::npos;
    case config_text::header_pattern:
    case config_text::skip_pattern:
      return matches_as_a_whole(text, trim_right(line));
    case config_text::area_name:
    case config_text::group_name:
      break;
  }
  return false;
}

// The texts of `layout` that may be read in a code page.
std::vector<turnable_text> candidates_of(list_layout& layout) {
  std::vector<turnable_text> found;
  auto add = [&found](config_text kind, std::size_t index, std::string& field) {
    if (is_candidate(field)) found.push_back({kind, index, &field, field, std::nullopt});
  };
  add(config_text::header_tag, 0, layout.header_tag);
  if (layout.header_pattern) add(config_text::header_pattern, 0, *layout.header_pattern);
  add(config_text::name_tag, 0, layout.name_tag);
  if (layout.name_end) add(config_text::name_end, 0, *layout.name_end);
  add(config_text::trailer_tag, 0, layout.trailer_tag);
  for (std::size_t i = 0; i < layout.skip_patterns.size(); ++i) {
    add(config_text::skip_pattern, i, layout.skip_patterns[i]);
  }
  return found;
}

}  // namespace

config_texts read_layout_texts(file_list& list, list_layout& layout) {
  config_texts texts;
  // Set before the early returns, because read_group_texts loads this page even when no setting
  // was a candidate.
  texts.code_page = layout.code_page.value_or(default_code_page);
  std::vector<turnable_text> candidates = candidates_of(layout);
  // Leaving here keeps a list that cannot be rewound unread, so the scan still gets its first
  // line.
  if (candidates.empty() || !list.positions_available()) return texts;
  const std::optional<code_page> page = code_page::load(texts.code_page);
  if (!page) return texts;
  // A text with a character the page lacks gets no turned form, but is still looked for as
  // written.
  for (turnable_text& c : candidates) c.turned = page->from_utf8(c.as_written);

  std::string_view line;
  std::size_t left = candidates.size();  // not yet matched as written
  while (left > 0 && list.read(line, error_code::scan_read_failed)) {
    for (turnable_text& c : candidates) {
      if (c.line_as_written == 0 && line_matches(c.kind, c.as_written, line)) {
        c.line_as_written = list.line_number();
        --left;
      }
      if (c.turned && c.line_turned == 0 && line_matches(c.kind, *c.turned, line)) {
        c.line_turned = list.line_number();
      }
    }
  }
  // The scan expects the first byte of the list to be next, even if the loop above stopped early.
  list.seek(0, 1, error_code::scan_read_failed);

  for (turnable_text& c : candidates) {
    // A text the list holds as it stands is the list's own: it stays.
    if (c.line_as_written != 0) continue;
    // A line of 0 means that the turned form matched nothing; the last member tells why_unmatched
    // whether there was such a form at all.
    utf8_text text{c.kind, c.index, c.as_written, c.line_turned, c.turned.has_value()};
    if (c.line_turned != 0) {
      *c.field = *c.turned;
      texts.turned.push_back(std::move(text));
    } else {
      texts.unmatched.push_back(std::move(text));
    }
  }
  return texts;
}

void read_group_texts(config_texts& texts, const area_table& areas, configuration& config) {
  const bool any_name =
      std::any_of(config.groups.begin(), config.groups.end(),
                  [](const group_link& link) { return is_candidate(link.area_name); });
  // Group names alone never start the work: without a turned setting or an area name to try,
  // nothing would show that the file is UTF-8.
  if (!any_name && texts.turned.empty()) return;
  const std::optional<code_page> page = code_page::load(texts.code_page);
  if (!page) return;
  if (any_name) {
    std::unordered_map<std::string_view, std::int64_t> line_of_area;
    // The keys are views into the names held by the areas, which must stay in place while the map
    // is used. For areas of the same name emplace keeps the first, so the line reported is that of
    // the first header.
    for (const area_entry& area : areas) line_of_area.emplace(area.area_name, area.header_line);
    for (std::size_t i = 0; i < config.groups.size(); ++i) {
      std::string& name = config.groups[i].area_name;
      // A name that some area bears as it stands is left alone, even if its code page form would
      // match too.
      if (!is_candidate(name) || line_of_area.contains(name)) continue;
      const std::optional<std::string> turned = page->from_utf8(name);
      if (!turned) continue;
      const auto area = line_of_area.find(*turned);
      if (area == line_of_area.end()) continue;
      // Recorded before the assignment below, which overwrites the spelling the configuration had.
      texts.turned.push_back({config_text::area_name, i, name, area->second});
      name = *turned;
    }
  }
  // Entries from the settings count here as well as the area names just added.
  if (texts.turned.empty()) return;
  // The file is UTF-8: its group names are read as its other texts.
  for (std::size_t i = 0; i < config.group_blocks.size(); ++i) {
    std::string& name = config.group_blocks[i].name;
    if (!is_candidate(name)) continue;
    // No match with the list is asked for; it is enough that the page has every character.
    if (const std::optional<std::string> turned = page->from_utf8(name)) {
      texts.turned.push_back({config_text::group_name, i, name, 0});
      name = *turned;
    }
  }
  // Each link has its own copy of the group name, which must change along with the block's name.
  // These changes are not recorded, so a group with ten links adds one to the summary, not ten.
  for (group_link& link : config.groups) {
    if (!is_candidate(link.group_name)) continue;
    if (const std::optional<std::string> turned = page->from_utf8(link.group_name)) {
      link.group_name = *turned;
    }
  }
}

// The wording has to agree with the tests in line_matches.
std::string_view what_lines_do(config_text kind) {
  switch (kind) {
    case config_text::header_tag:
    case config_text::trailer_tag:
      return "begins with";
    case config_text::name_tag:
    case config_text::name_end:
      return "holds";
    default:
      return "matches";
  }
}

std::string_view text_name(config_text kind) {
  switch (kind) {
    case config_text::header_tag:
      return key_name(setting_key::header);
    case config_text::header_pattern:
      return key_name(setting_key::header_pattern);
    case config_text::name_tag:
      return key_name(setting_key::name_tag);
    case config_text::name_end:
      return key_name(setting_key::name_end);
    case config_text::trailer_tag:
      return key_name(setting_key::trailer);
    case config_text::skip_pattern:
      return key_name(setting_key::skip);
    case config_text::area_name:
      return "area";
    case config_text::group_name:
      break;
  }
  return "group name";
}

// Gives the end of a sentence whose subject the caller supplies. Without a code page form the text
// is said not to fit the page; otherwise both forms are said to have failed.
std::string why_unmatched(const utf8_text& text, std::int32_t code_page,
                          const std::string& list_path) {
  const std::string no_line =
      concat("no line of ", list_path, " ", what_lines_do(text.kind), " it");
  if (!text.in_code_page) {
    return concat("is UTF-8 text that code page ", code_page, " cannot hold, and ", no_line,
                  ": the list is likely written in another code page (",
                  key_name(setting_key::code_page), ")");
  }
  return concat("is UTF-8 text, and ", no_line, ", neither as UTF-8 nor in code page ", code_page,
                ": the list is likely written in another code page (",
                key_name(setting_key::code_page), ")");
}

std::string no_areas_cause(const config_texts& texts, const std::string& config_path,
                           const std::string& list_path) {
  for (const utf8_text& text : texts.unmatched) {
    // Only header texts can explain a list without areas, so other unmatched settings are passed
    // over. The first one found is reported alone.
    if (text.kind != config_text::header_tag && text.kind != config_text::header_pattern) continue;
    return concat("\n ", text_name(text.kind), " ", in_quotes(text.as_written), " in ", config_path,
                  " ", why_unmatched(text, texts.code_page, list_path));
  }
  return {};
}

// Names each setting once, however many of its texts were turned, but counts area and group names.
// HEADER, two SKIP patterns and one area name give "HEADER, SKIP, 1 area name"; nothing turned
// gives an empty text.
std::string turned_summary(const config_texts& texts) {
  std::string summary;
  auto add = [&summary](std::string_view part) {
    if (!summary.empty()) summary += ", ";
    summary += part;
  };
  std::size_t areas = 0;
  std::size_t groups = 0;
  std::vector<config_text> settings;
  for (const utf8_text& text : texts.turned) {
    if (text.kind == config_text::area_name) {
      ++areas;
    } else if (text.kind == config_text::group_name) {
      ++groups;
    } else if (std::find(settings.begin(), settings.end(), text.kind) == settings.end()) {
      settings.push_back(text.kind);
    }
  }
  // Puts the settings in the order in which config_text declares them.
  std::sort(settings.begin(), settings.end());
  for (config_text kind : settings) add(text_name(kind));
  if (areas > 0) add(concat(areas, areas == 1 ? " area name" : " area names"));
  if (groups > 0) add(concat(groups, groups == 1 ? " group name" : " group names"));
  return summary;
}

}  // namespace virlo
