/*
 * Looks through a configuration that has already been read and adds warnings and notes on what in
 * it has no effect or a doubtful one. Its three checks stand apart from each other: one takes the
 * settings lines, one the texts that were read in the list's code page, and one compares the group
 * section with the areas found in the list. None of them changes the configuration; their whole
 * result is what they add to the findings. Suggestions for misspelt keys and area names both rest
 * on edit_distance, which stops early once a limit is passed.
 */
#include "check/config_check.h"

#include <algorithm>
#include <map>
#include <vector>

#include "base/text.h"
#include "config/configuration.h"

namespace virlo {
namespace {

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

// Works byte by byte, so the length stays the same.
std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = upper_ascii(c);
  return out;
}

// The result is a view into the same text, and empty when there is nothing but blanks and tabs.
std::string_view trim_blanks_and_tabs(std::string_view text) {
  while (!text.empty() && is_blank_or_tab(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank_or_tab(text.back())) text.remove_suffix(1);
  return text;
}

// The key whose name is `name`, upper case; empty when there is none.
std::string_view known_key(std::string_view name) {
  // Compares names but returns the whole key text, with what follows the name in it, so that a
  // caller can put a value straight behind it.
  for (std::string_view key : setting_keys) {
    if (key_name(key) == name) return key;
  }
  return {};
}

// The key nearest to `name` by at most two edits, for a misspelling.
std::string_view nearest_key(std::string_view name) {
  std::string_view best;
  // One more than the limit of two, so a key that is too far away, which comes back as 3, is not
  // taken. Of several equally near keys the first stays.
  std::size_t best_distance = 3;
  for (std::string_view key : setting_keys) {
    std::size_t distance = edit_distance(name, key_name(key), 2);
    if (distance < best_distance) {
      best = key;
      best_distance = distance;
    }
  }
  // A short word two edits away from a short key is no misspelling.
  if (!best.empty() && best_distance == 2 && name.size() < 6) return {};
  // Against SIZES, the name SIZE is one edit away and is kept, while SIZSE is two edits away and,
  // with five letters, is dropped if no key is nearer.
  return best;
}

// What is wrong with a settings line that sets nothing, if it looks like a
// key: a finding for it, or nothing when it looks like no key at all.
void check_line_that_sets_nothing(const setting_line& setting, const std::string& config_path,
                                  findings& found) {
  // The tests below run from the gravest cause to the smallest and stop at the first that applies,
  // so a line gets at most one finding. Their order matters: each relies on the earlier ones
  // having been ruled out.
  std::string_view text = setting.text;
  if (text.empty()) return;
  const bool with_mark = begins_with(text, byte_order_mark);
  if (with_mark) text.remove_prefix(byte_order_mark.size());
  // Judged after the byte-order mark is gone, or the mark would hide a blank behind it.
  const bool indented = !text.empty() && is_blank_or_tab(text.front());

  std::size_t equals = text.find('=');
  // Without "=", `equals` is npos and substr takes the whole text.
  std::string_view written_name = trim_blanks_and_tabs(text.substr(0, equals));
  std::string_view value;
  if (equals != std::string_view::npos) {
    value = trim_blanks_and_tabs(text.substr(equals + 1));
  } else {
    // Without "=", the first word is the key and the rest its value.
    std::size_t end = written_name.find_first_of(" \t");
    // "SIZES 40" gives the name SIZES and the value 40. The name is already trimmed, so the blank
    // found here is never at its start.
    if (end != std::string_view::npos) {
      value = trim_blanks_and_tabs(written_name.substr(end));
      written_name = written_name.substr(0, end);
    }
  }
  // Upper case for looking up only; written_name keeps the letters as they stand, for the messages
  // and for the test of capitals below.
  const std::string name = upper(written_name);
  const std::string shown = in_quotes(text);

  if (name == groups_key) {
    found.add(config_path, setting.line, severity::warning,
              concat(shown, " does not open the group section: write GROUPS in capitals, ",
                     "at the start of the line"));
    return;
  }
  std::string_view key = known_key(name);
  if (key.empty()) {
    // With neither a known key nor "=", the line is taken for plain text and passed over in
    // silence.
    if (equals == std::string_view::npos) return;
    std::string_view near = nearest_key(name);
    if (near.empty()) return;
    found.add(
        config_path, setting.line, severity::warning,
        concat(shown, " sets nothing: there is no key ", in_quotes(written_name), "; did you mean ",
               key_name(near), "? Write ", in_quotes(concat(near, value))));
    return;
  }
  // Comes before the advice on spelling, because a corrected line without a value would still set
  // nothing.
  if (equals != std::string_view::npos && value.empty()) {
    found.add(config_path, setting.line, severity::note,
              concat(shown, " sets nothing: ", key_name(key),
                     " has no value (a value cannot be empty or blanks only)"));
    return;
  }
  if (with_mark) {
    found.add(config_path, setting.line, severity::warning,
              concat(shown, " sets nothing: a byte-order mark (the signature of a file saved as ",
                     "UTF-8) stands before it; save the file without one"));
    return;
  }
  // The line as it should be written: the key text already holds its "=", so `Sizes=40` becomes
  // `SIZES = 40`.
  const std::string fixed = concat(key, value);
  std::string why;
  if (indented) {
    why = "a key begins in column 1";
  } else if (written_name != key_name(key)) {
    // The name matched in upper case, so a difference here can only be one of letter case.
    why = "keys are written in capitals";
  } else if (equals == std::string_view::npos) {
    why = "the key has no \" = \"";
  } else if (text.substr(0, equals + 2).find('\t') != std::string_view::npos) {
    // The part searched is the name, the "=" and the one character after it, so a tab further on
    // in the value is not blamed.
    why = "a tab stands beside \"=\", where one blank belongs";
  } else {
    why = "a key is followed by one blank, \"=\" and one blank";
  }
  found.add(config_path, setting.line, severity::warning,
            concat(shown, " sets nothing: ", why, "; write ", in_quotes(fixed)));
}

// Case-blind: the names of groups and areas are compared exactly, but a
// misspelling is looked for without regard to letter case.
std::size_t name_distance(std::string_view a, std::string_view b, std::size_t limit) {
  return edit_distance(upper(a), upper(b), limit);
}

}  // namespace

// The number of single letters to insert, delete or replace to turn a into b, or limit + 1 for
// anything above the limit. Callers can therefore compare the result without knowing the true
// distance.
std::size_t edit_distance(std::string_view a, std::string_view b, std::size_t limit) {
  // The distance is at least the difference in length: with lengths 4 and 9 and a limit of 2, the
  // answer is 3 without any comparing.
  if ((a.size() > b.size() ? a.size() - b.size() : b.size() - a.size()) > limit) return limit + 1;
  std::vector<std::size_t> row(b.size() + 1);
  // One row of the usual table is enough. At the start row[j] is the cost of building the first j
  // letters of b from nothing, which is j.
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    std::size_t row_best = row[0];
    for (std::size_t j = 1; j <= b.size(); ++j) {
      // Before it is overwritten, row[j] still belongs to the row above; it is saved because it is
      // the diagonal value of the next column.
      std::size_t above = row[j];
      row[j] = std::min({above + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
      row_best = std::min(row_best, row[j]);
    }
    // A later row cannot have a smaller minimum than this one, so the distance can no longer come
    // back within the limit.
    if (row_best > limit) return limit + 1;
  }
  return std::min(row[b.size()], limit + 1);
}

void check_setting_lines(const configuration& config, const std::string& config_path,
                         findings& found) {
  std::map<std::string, std::int64_t> first_line_of_key;
  for (const setting_line& setting : config.setting_lines) {
    if (setting.key.empty()) {
      check_line_that_sets_nothing(setting, config_path, found);
      continue;
    }
    if (setting.key == key_text(setting_key::skip)) continue;  // each SKIP line adds a pattern
    auto [earlier, first] = first_line_of_key.emplace(setting.key, setting.line);
    if (!first) {
      found.add(config_path, setting.line, severity::warning,
                concat(key_name(setting.key), " is given again (first in line ", earlier->second,
                       "); this later value counts"));
    }
  }
}

// Works in two halves chosen by `names`: true reports only the area and group names, false only
// the texts of the settings. A caller that wants both has to call it twice.
void check_code_page_texts(const configuration& config, const config_texts& texts, bool names,
                           const std::string& config_path, const std::string& list_path,
                           findings& found) {
  // The line of the settings that gave a text: the last one of its key (a
  // later line counts), or the SKIP line of that pattern.
  auto setting_line_of = [&config](const utf8_text& text) {
    const std::string key = concat(text_name(text.kind), " = ");
    std::int64_t line = 0;
    std::size_t skip = 0;
    for (const setting_line& setting : config.setting_lines) {
      if (setting.key != key) continue;
      if (text.kind != config_text::skip_pattern) {
        line = setting.line;
      } else if (skip++ == text.index) {
        return setting.line;
      }
    }
    // Still 0 when no settings line has this key.
    return line;
  };
  const std::string page = concat("code page ", texts.code_page);
  for (const utf8_text& text : texts.turned) {
    const std::string shown = concat(text_name(text.kind), " ", in_quotes(text.as_written));
    switch (text.kind) {
      case config_text::area_name:
        if (!names) break;
        // For an area name the index counts in config.groups, for a group name in
        // config.group_blocks; mixing them up would give the wrong line.
        found.add(config_path, config.groups[text.index].line, severity::note,
                  concat(shown, " is read in ", page, ": ", config_path,
                         " holds it as UTF-8, which names no area of ", list_path, ", while in ",
                         page, " it names the area of line ", text.list_line));
        break;
      case config_text::group_name:
        if (!names) break;
        found.add(
            config_path, config.group_blocks[text.index].line, severity::note,
            concat(shown, " is read in ", page, " too, as the other UTF-8 texts of ", config_path));
        break;
      default:
        if (names) break;
        found.add(
            config_path, setting_line_of(text), severity::note,
            concat(shown, " is read in ", page, ": ", config_path,
                   " holds it as UTF-8, and no line of ", list_path, " ", what_lines_do(text.kind),
                   " it so, while line ", text.list_line, " does in ", page));
    }
  }
  // The unmatched texts belong to the settings half; without this return a second call would
  // report them twice.
  if (names) return;
  for (const utf8_text& text : texts.unmatched) {
    if (text.kind == config_text::header_tag || text.kind == config_text::header_pattern ||
        text.kind == config_text::skip_pattern) {
      continue;
    }
    found.add(config_path, setting_line_of(text), severity::warning,
              concat(text_name(text.kind), " ", in_quotes(text.as_written), " ",
                     why_unmatched(text, texts.code_page, list_path)));
  }
}

void check_groups(const configuration& config, const std::string& config_path,
                  const area_table& areas, const std::string& list_path, findings& found) {
  // The first header line of each area name, in the order of the list.
  std::map<std::string, std::int64_t> line_of_area;
  // emplace keeps the first entry, so an area name that occurs twice is known by its earlier
  // header line.
  for (const area_entry& area : areas) line_of_area.emplace(area.area_name, area.header_line);

  // Holds pointers into config.groups, which stay good because the configuration is not changed
  // here.
  std::map<std::string, const group_link*> first_link;
  for (const group_link& link : config.groups) {
    auto [earlier, first] = first_link.emplace(link.area_name, &link);
    if (!first) {
      found.add(config_path, link.line, severity::warning,
                concat("area ", in_quotes(link.area_name), " is named again (first in line ",
                       earlier->second->line, ", group ", in_quotes(earlier->second->group_name),
                       "); only that first group counts"));
    }
    if (link.cut) {
      found.add(config_path, link.line, severity::note,
                "this area name is longer than 80 characters; only its first 80 count");
    }
    // The comparison is exact, so a name that differs only in letter case goes on to the search
    // below and is found there at distance 0.
    if (line_of_area.contains(link.area_name)) continue;
    // No area of that name: the nearest one, if a slip of a few letters away.
    const area_entry* nearest = nullptr;
    // One more than the slips allowed, which grow with the name: 8 letters give 3, so up to 2
    // edits, and 20 letters give 5, so up to 4.
    std::size_t nearest_distance = std::max<std::size_t>(2, link.area_name.size() / 5) + 1;
    for (const area_entry& area : areas) {
      // The limit shrinks with each better match, so areas that cannot beat it are given up early,
      // and the first of equals stays.
      std::size_t distance = name_distance(link.area_name, area.area_name, nearest_distance - 1);
      if (distance < nearest_distance) {
        nearest = &area;
        nearest_distance = distance;
      }
    }
    std::string message = concat("area ", in_quotes(link.area_name), " of group ",
                                 in_quotes(link.group_name), " matches no area of ", list_path);
    // Else an area whose name holds this one: the name is cut wrong.
    const area_entry* holder = nullptr;
    // Tried only when nothing is near, since a name cut short can be many edits away from the full
    // one. Letter case is ignored, and the first such area in the list is taken.
    if (nearest == nullptr) {
      const std::string wanted = upper(link.area_name);
      for (const area_entry& area : areas) {
        if (upper(area.area_name).find(wanted) != std::string::npos) {
          holder = &area;
          break;
        }
      }
    }
    if (nearest != nullptr) {
      message += concat("; did you mean ", in_quotes(nearest->area_name), " (line ",
                        nearest->header_line, ")?");
    } else if (holder != nullptr) {
      message += concat("; the area ", in_quotes(holder->area_name), " (line ", holder->header_line,
                        ") holds it: are NAMETAG and NAMELEN right?");
    } else {
      message += " (names match exactly, letter case and blanks counting)";
    }
    found.add(config_path, link.line, severity::warning, std::move(message));
  }

  for (std::size_t i = 0; i < config.group_blocks.size(); ++i) {
    const group_block& block = config.group_blocks[i];
    if (block.cut) {
      found.add(config_path, block.line, severity::note,
                "this group name is longer than 80 characters; only its first 80 count");
    }
    auto area = line_of_area.find(block.name);
    if (area == line_of_area.end()) continue;
    std::string message = concat("group name ", in_quotes(block.name), " is the name of an area (",
                                 list_path, " line ", area->second, ")");
    // The first block has none before it that could have ended too early, so the hint is left out
    // there.
    if (i > 0) {
      message += concat("; an empty line before it may have ended the block of group ",
                        in_quotes(config.group_blocks[i - 1].name), " too early");
    }
    found.add(config_path, block.line, severity::warning, std::move(message));
  }

  for (const area_entry& area : areas) {
    // Looked up by exact name, so an area whose link is misspelt gets this note as well as the
    // warning at the link.
    if (first_link.contains(area.area_name)) continue;
    found.add(
        list_path, area.header_line, severity::note,
        concat("area ", in_quotes(area.area_name), " is in no group (\"", undefined_group, "\")"));
  }
}

}  // namespace virlo
