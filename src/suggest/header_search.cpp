#include "suggest/header_search.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <unordered_map>

#include "base/text.h"
#include "model/list_layout.h"
#include "reading/list_rules.h"
#include "suggest/doubts.h"
#include "suggest/line_shape.h"

namespace virlo {
namespace {

// At most this many kinds of line beginnings are collected, and this many
// of the most frequent are tried.
constexpr std::size_t keys_max = 4096;
constexpr std::size_t candidates_max = 48;
// Tags and name tags are taken from at most this many of the lines that
// begin alike; the trials look at all of them.
constexpr std::size_t derivation_lines_max = 512;
// The trials stop after looking at this many header lines in all, so that
// no list, however odd, keeps the ranking busy for long: the candidates
// come in the order of how often they begin a stretch between file lines.
constexpr std::size_t trial_work_max = 20'000'000;
// Name lines from the header line down to this one are tried: the name may
// stand in any line of a header block of a few rows.
constexpr std::int32_t name_line_max = 5;
// Files lines up to this one are tried.
constexpr std::int32_t files_line_max = 32;
// Longer tags are not taken from the text the header lines share.
constexpr std::size_t tag_max = 80;
// The marks a rule begins with, as its line key holds them.
constexpr std::size_t rule_key_length = 4;

struct key_count {
  std::size_t gaps = 0;      // stretches between blocks of file lines holding it
  std::size_t last_gap = 0;  // the stretch it was last seen in, plus 1
  std::size_t first = 0;     // the first line it begins
};

// The text that all `lines` of the sample begin with, up to the first
// control byte (the line end).
std::string_view common_start(const list_sample& sample, const std::vector<std::size_t>& lines) {
  if (lines.empty()) return {};
  std::string_view common = sample.text(lines[0]);
  for (std::size_t i : lines) {
    const std::string_view text = sample.text(i);
    std::size_t length = 0;
    while (length < common.size() && length < text.size() && common[length] == text[length]) {
      ++length;
    }
    common = common.substr(0, length);
  }
  std::size_t length = 0;
  while (length < common.size() && static_cast<unsigned char>(common[length]) >= 32) ++length;
  return common.substr(0, std::min(length, tag_max));
}

// The end of the last mark in `text` that a blank follows ("path: \cpm"
// gives 5): where a label ends and a name may begin. 0 when there is none.
std::size_t label_end(std::string_view text) {
  for (std::size_t end = text.size(); end-- > 1;) {
    if (text[end] == ' ' && is_mark_byte(text[end - 1])) return end;
  }
  return 0;
}

// The mark after an area number in the name lines ("Library 12. Name",
// " Area 7 : Name" and "Section 3 'Name" give ".", ":" and "'"): the first
// number in the line that a mark follows, where the mark stands nowhere
// before. Nothing when fewer than half of the lines have the same; lines
// that lack it may be passed over as part of an area, and the trial tells.
char number_mark(const list_sample& sample, const std::vector<std::size_t>& lines) {
  std::array<std::size_t, 256> marks{};
  for (std::size_t i : lines) {
    const std::string_view text = sample.text(i);
    for (std::size_t at = 0; at < text.size(); ++at) {
      if (text[at] < '0' || text[at] > '9' || (at > 0 && is_alnum_byte(text[at - 1]))) continue;
      std::size_t end = at;
      while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
      while (end < text.size() && text[end] == ' ') ++end;
      // The mark is followed by a blank or the name; not by a digit, as in "3.5".
      if (end < text.size() && is_mark_byte(text[end]) &&
          (end + 1 == text.size() || is_blank_or_control(text[end + 1]) ||
           (is_alnum_byte(text[end + 1]) && (text[end + 1] < '0' || text[end + 1] > '9'))) &&
          text.substr(0, end).find(text[end]) == std::string_view::npos) {
        ++marks[static_cast<unsigned char>(text[end])];
        break;
      }
      at = end;
    }
  }
  const auto most = std::max_element(marks.begin(), marks.end());
  if (*most == 0 || *most * 2 < lines.size()) return 0;
  return static_cast<char>(most - marks.begin());
}

// How a layout did on the sample.
struct trial_score {
  bool valid = false;
  std::int64_t covered = 0;  // file lines among the entries of its areas
  std::int64_t unnamed = 0;  // areas whose names are no names (numbers, totals, rows of marks)
  std::int64_t named_with_files = 0;  // areas with files and a name
  std::int64_t named = 0;             // areas with a name, with files or without
  std::int64_t areas_with_files = 0;
  std::int64_t areas_without_files = 0;
  std::int64_t distinct_names = 0;
  std::int32_t files_line = 0;
  std::int32_t name_line = 0;
  std::int64_t area_lines = 0;     // lines of all areas, up to the next header line
  std::int64_t longest_lines = 0;  // lines of the longest area
  std::int64_t longest_files = 0;  // file lines of the longest area
};

// Layouts that read nearly as many file lines as the best (49 in 50 or
// more) read the list alike: any layout that makes the list one area
// covers every file line after its first header, so the figure alone would
// favour it. Among those, better is more areas with files and a name,
// fewer areas whose names are no names, more areas with files, fewer
// without (by two or more), a files line further down (the header line is
// the first line of the area's fixed part, not one in the middle of it),
// fewer areas without files, more different names, the name nearer the
// header, and then more file lines.
bool covers_nearly(const trial_score& score, std::int64_t most_covered) {
  return score.valid && score.covered * 50 >= most_covered * 49;
}

// Whether one area holds three in four of the lines of all areas, when
// that is many lines, and few of them are file lines: the headers of its
// part of the list are not found, as one_area doubts say of the result.
bool swallows(const trial_score& score) {
  return score.areas_with_files + score.areas_without_files > 1 &&
         score.longest_lines >= long_area_lines_min &&
         score.longest_lines * 4 >= score.area_lines * 3 &&
         score.longest_files * 10 <= score.longest_lines;
}

bool better_than(const trial_score& a, const trial_score& b) {
  if (a.named_with_files != b.named_with_files) return a.named_with_files > b.named_with_files;
  if (a.unnamed != b.unnamed) return a.unnamed < b.unnamed;
  if (a.areas_with_files != b.areas_with_files) return a.areas_with_files > b.areas_with_files;
  // One area without files more or less (an empty directory, a withdrawn
  // disk) weighs less than where the header stands in the fixed part of
  // the areas.
  const std::int64_t without_apart = a.areas_without_files - b.areas_without_files;
  if (without_apart > 1 || without_apart < -1) return without_apart < 0;
  if (a.files_line != b.files_line) return a.files_line > b.files_line;
  if (without_apart != 0) return without_apart < 0;
  if (a.distinct_names != b.distinct_names) return a.distinct_names > b.distinct_names;
  if (a.name_line != b.name_line) return a.name_line < b.name_line;
  return a.covered > b.covered;
}

// The header lines of a layout in the sample and the names they give,
// known before the files line is chosen.
struct tag_lines {
  std::vector<std::size_t> lines;  // the lines that begin with the header tag
  // Per line: -1 no name tag, -2 past the sample, 0 an empty name, -3 a
  // name without a letter or digit (a row of marks), else the name's number.
  std::vector<std::int32_t> name_ids;
  std::vector<char> name_like;  // per line: the name can be an area's (is_name_like)
  std::size_t names = 0;        // different names
};

// `key_lines` holds every line that begins with the start of the header tag.
tag_lines find_tag_lines(const list_sample& sample, const list_layout& layout,
                         const std::vector<std::size_t>& key_lines) {
  tag_lines found;
  std::unordered_map<std::string_view, std::int32_t> ids;
  for (std::size_t i : key_lines) {
    if (!is_header(sample.text(i), layout)) continue;
    found.lines.push_back(i);
    const std::size_t name_index = i + static_cast<std::size_t>(layout.name_line) - 1;
    std::int32_t id = -2;
    bool name_like = false;
    if (name_index < sample.lines.size()) {
      std::optional<std::string_view> name = area_name_in(sample.text(name_index), layout);
      // The name inside a box ends before the box's edge, as the name
      // length chosen later cuts it; an empty line of the box names nothing.
      if (name && !name->empty() && !layout.header_tag.empty() &&
          name->back() == layout.header_tag[leading_blanks(layout.header_tag)] &&
          is_mark_byte(name->back())) {
        name = trim_right(name->substr(0, name->size() - 1));
      }
      // A file line, or a line of fields apart by TABs, names no area.
      const std::string_view text = sample.text(name_index);
      name_like = name && is_name_like(*name) && !looks_like_file_entry(text) &&
                  name->find('\t') == std::string_view::npos;
      if (!name) {
        id = -1;
      } else if (name->empty()) {
        id = 0;
      } else if (std::none_of(name->begin(), name->end(), is_alnum_byte)) {
        id = -3;
      } else {
        auto [entry, added] = ids.try_emplace(*name, static_cast<std::int32_t>(ids.size() + 1));
        id = entry->second;
      }
    }
    found.name_ids.push_back(id);
    found.name_like.push_back(name_like);
  }
  found.names = ids.size();
  return found;
}

// Follows the rules of the reading core on the sample: a header line that
// is examined starts an area when its name line gives a name; the lines up
// to the files line are passed over; an area's entries run from its files
// line to the next line that begins with the header tag.
trial_score try_files_line(const list_sample& sample, const tag_lines& tags,
                           const std::vector<std::int64_t>& files_before, std::int32_t name_line,
                           std::int32_t files_line, std::vector<std::size_t>& seen_names,
                           std::size_t trial_number, std::vector<std::size_t>* headers = nullptr) {
  trial_score score;
  score.files_line = files_line;
  score.name_line = name_line;
  const std::size_t count = sample.lines.size();
  const auto name_offset = static_cast<std::size_t>(name_line) - 1;
  const auto skip = static_cast<std::size_t>(std::max(files_line, name_line));
  std::size_t examined = 0;  // the first line not passed over
  for (std::size_t k = 0; k < tags.lines.size(); ++k) {
    const std::size_t header = tags.lines[k];
    if (header < examined) continue;
    const std::int32_t id = tags.name_ids[k];
    if (id == -1) return score;  // the name tag is missing: the run would stop
    if (id == -2) {
      if (sample.whole_list) return score;  // the list ends under a header
      break;
    }
    if (id == 0) {
      examined = header + name_offset + 1;
      continue;
    }
    if (header + skip > count && sample.whole_list) return score;
    examined = header + skip;
    const std::size_t first = std::min(header + static_cast<std::size_t>(files_line) - 1, count);
    const auto next = std::lower_bound(tags.lines.begin(), tags.lines.end(), first);
    const std::size_t end = next == tags.lines.end() ? count : *next;
    const std::int64_t files = end > first ? files_before[end] - files_before[first] : 0;
    score.covered += files;
    const auto lines = static_cast<std::int64_t>(end - header);
    score.area_lines += lines;
    if (lines > score.longest_lines) {
      score.longest_lines = lines;
      score.longest_files = files;
    }
    (files > 0 ? score.areas_with_files : score.areas_without_files) += 1;
    score.unnamed += !tags.name_like[k];
    score.named_with_files += files > 0 && tags.name_like[k];
    score.named += tags.name_like[k];
    if (headers) headers->push_back(header);
    if (id > 0 && seen_names[static_cast<std::size_t>(id)] != trial_number) {
      seen_names[static_cast<std::size_t>(id)] = trial_number;
      ++score.distinct_names;
    }
  }
  score.valid = score.areas_with_files > 0;
  return score;
}

struct candidate {
  header_choice choice;
  trial_score score;
};

// Tries the header tag, name line and name tag of `choice` with every files
// line and adds the best to `candidates`.
void try_layout(const list_sample& sample, const std::vector<std::int64_t>& files_before,
                const std::vector<std::size_t>& key_lines, header_choice choice,
                std::vector<candidate>& candidates, std::size_t& work_left) {
  list_layout layout;
  layout.header_tag = choice.header_tag;
  layout.header_pattern = choice.header_pattern;
  layout.name_line = choice.name_line;
  layout.name_tag = choice.name_tag;
  layout.name_len = whole_line_name_len;  // while ranking
  if (key_lines.size() > work_left) {
    work_left = 0;
    return;
  }
  work_left -= key_lines.size();
  const tag_lines tags = find_tag_lines(sample, layout, key_lines);
  const std::size_t work = tags.lines.size() * files_line_max;
  if (tags.lines.empty() || work > work_left) return;
  work_left -= work;
  std::vector<std::size_t> seen_names(tags.names + 1, 0);
  std::vector<trial_score> scores;
  for (std::int32_t files_line = 1; files_line <= files_line_max; ++files_line) {
    scores.push_back(try_files_line(sample, tags, files_before, choice.name_line, files_line,
                                    seen_names, scores.size() + 1));
  }
  // Of one header, the files line that reads the most file lines, and of
  // those the best.
  const trial_score* chosen = nullptr;
  for (const trial_score& score : scores) {
    if (!score.valid) continue;
    if (!chosen || score.covered > chosen->covered ||
        (score.covered == chosen->covered && better_than(score, *chosen))) {
      chosen = &score;
    }
  }
  if (!chosen) return;
  choice.files_line = chosen->files_line;
  // The smallest files line that reads as many file lines in as many areas.
  choice.files_line_min = chosen->files_line;
  for (const trial_score& score : scores) {
    if (score.valid && score.covered == chosen->covered &&
        score.areas_with_files == chosen->areas_with_files) {
      choice.files_line_min = std::min(choice.files_line_min, score.files_line);
    }
  }
  choice.covered = chosen->covered;
  std::vector<std::size_t> headers;
  try_files_line(sample, tags, files_before, choice.name_line, choice.files_line, seen_names,
                 scores.size() + 1, &headers);
  for (std::size_t header : headers) {
    if (choice.header_lines.size() == header_lines_kept) break;
    choice.header_lines.push_back(sample.lines[header].line);
  }
  choice.areas = static_cast<std::int64_t>(headers.size());
  candidates.push_back({std::move(choice), *chosen});
}

// The header tags that `key_lines`, the lines beginning with `key`,
// suggest: the text they share up to the end of a label ("path:"), the key
// alone, and the key with the word that most of them have after it ("---
// Section", when rows of "-" begin with the key too). The trials choose;
// when they rate several alike, the first wins.
std::vector<std::string> header_tags_for(const list_sample& sample, std::string_view key,
                                         std::vector<std::size_t> key_lines) {
  if (key_lines.size() > derivation_lines_max) key_lines.resize(derivation_lines_max);
  std::vector<std::string> tags;
  auto add = [&](std::string_view tag) {
    if (std::find(tags.begin(), tags.end(), tag) == tags.end()) tags.emplace_back(tag);
  };
  auto label_of = [](std::string_view common, std::string_view at_least) {
    const std::size_t end = label_end(common);
    return end > at_least.size() ? common.substr(0, end) : at_least;
  };
  add(label_of(common_start(sample, key_lines), key));
  add(key);
  // Of lines that begin with a row of marks, those that go on alike after
  // the row: "==========[ DIR-4" apart from the rulers of "=", or
  // "===== README.list 12 =====" by the word after the row.
  if (is_mark_byte(key.back())) {
    std::unordered_map<std::string_view, std::vector<std::size_t>> by_row;
    for (std::size_t i : key_lines) {
      const std::string_view text = sample.text(i);
      std::size_t end = key.size();
      while (end < text.size() && text[end] == key.back()) ++end;
      if (end < text.size() && !is_blank_or_control(text[end])) {
        by_row[text.substr(0, end + 1)].push_back(i);
        continue;
      }
      std::size_t word = end;
      while (word < text.size() && text[word] == ' ') ++word;
      std::size_t word_end = word;
      while (word_end < text.size() && !is_blank_or_control(text[word_end])) ++word_end;
      if (word > end && word_end > word && word_end <= tag_max && is_alnum_byte(text[word])) {
        by_row[text.substr(0, word_end)].push_back(i);
      }
    }
    for (const auto& [row, lines] : by_row) {
      if (lines.size() >= 2 && lines.size() < key_lines.size()) {
        add(label_of(common_start(sample, lines), row));
      }
    }
  }
  // The key and a blank, where some lines go on without one: a file
  // "Directory.lha" among the headers "Directory  aminet/biz".
  const auto blank_after = [&](std::size_t i) {
    const std::string_view text = sample.text(i);
    return text.size() > key.size() && text[key.size()] == ' ';
  };
  const auto with_blank = std::count_if(key_lines.begin(), key_lines.end(), blank_after);
  if (with_blank > 0 && static_cast<std::size_t>(with_blank) < key_lines.size() &&
      key.back() != ' ') {
    add(std::string(key) + " ");
  }
  std::unordered_map<std::string_view, std::size_t> with_word;
  for (std::size_t i : key_lines) {
    const std::string_view text = sample.text(i);
    if (text.size() <= key.size() || text[key.size()] != ' ') continue;
    std::size_t word = key.size();
    while (word < text.size() && text[word] == ' ') ++word;
    std::size_t end = word;
    while (end < text.size() && !is_blank_or_control(text[end])) ++end;
    if (end > word && end <= tag_max) ++with_word[text.substr(0, end)];
  }
  std::string_view word_tag;
  std::size_t most = 1;
  for (const auto& [tag, count] : with_word) {
    if (count > most || (count == most && !word_tag.empty() && tag < word_tag)) {
      word_tag = tag;
      most = count;
    }
  }
  if (!word_tag.empty()) {
    std::vector<std::size_t> word_lines;
    for (std::size_t i : key_lines) {
      if (begins_with(sample.text(i), word_tag)) word_lines.push_back(i);
    }
    add(label_of(common_start(sample, word_lines), word_tag));
  }
  // Of lines that begin with a mark and blanks, those with at least so
  // many blanks: the name lines of boxes, whose names are centred, apart
  // from the lines of other boxes, whose text stands further left.
  if (is_mark_byte(key.back())) {
    std::vector<std::size_t> blank_counts;
    for (std::size_t i : key_lines) {
      const std::string_view text = sample.text(i);
      std::size_t end = key.size();
      while (end < text.size() && text[end] == ' ') ++end;
      if (end > key.size() && end < text.size() && !is_blank_or_control(text[end])) {
        blank_counts.push_back(end - key.size());
      }
    }
    std::sort(blank_counts.begin(), blank_counts.end());
    blank_counts.erase(std::unique(blank_counts.begin(), blank_counts.end()), blank_counts.end());
    constexpr std::size_t blank_tags_max = 6;
    std::size_t added = 0;
    for (std::size_t k = 0; k < blank_counts.size() && added < blank_tags_max; ++k) {
      // Only where the counts jump: one blank more or less is the same text.
      if (blank_counts[k] < 2 || (k > 0 && blank_counts[k] <= blank_counts[k - 1] + 1)) continue;
      if (key.size() + blank_counts[k] > tag_max) break;
      add(std::string(key) + std::string(blank_counts[k], ' '));
      ++added;
    }
  }
  return tags;
}

// The layouts with header tag `header_tag` and the name in line `name_line`
// of the area: with the name tag that the name lines suggest, and with the
// plain one.
std::vector<header_choice> layouts_for(const list_sample& sample, const std::string& header_tag,
                                       std::int32_t name_line,
                                       const std::vector<std::size_t>& key_lines) {
  std::vector<std::size_t> name_lines;
  for (std::size_t line : key_lines) {
    const std::size_t name_index = line + static_cast<std::size_t>(name_line) - 1;
    if (begins_with(sample.text(line), header_tag) && name_index < sample.lines.size() &&
        !trim_right(sample.text(name_index)).empty()) {
      name_lines.push_back(name_index);
      if (name_lines.size() == derivation_lines_max) break;
    }
  }
  header_choice choice;
  choice.header_tag = header_tag;
  choice.name_line = name_line;
  choice.plain_name_tag = name_line == 1 ? header_tag : "";
  const std::string_view name_common = common_start(sample, name_lines);
  std::vector<header_choice> layouts;
  if (const std::size_t end = label_end(name_common);
      end > 0 && end >= choice.plain_name_tag.size()) {
    choice.name_tag = name_common.substr(0, end);
    choice.tag_kind = name_tag_kind::label;
    layouts.push_back(choice);
  } else if (const char mark = number_mark(sample, name_lines); mark != 0) {
    choice.name_tag = std::string(1, mark);
    choice.tag_kind = name_tag_kind::number;
    layouts.push_back(choice);
  }
  choice.name_tag = choice.plain_name_tag;
  // In a header line, the words that all of them begin with are its fixed
  // text ("Files in area"), and the name follows them.
  if (layouts.empty() && name_line == 1) {
    const std::size_t last_blank = name_common.rfind(' ');
    if (last_blank != std::string_view::npos && last_blank > choice.name_tag.size()) {
      choice.name_tag = trim_right(name_common.substr(0, last_blank));
    }
  }
  choice.tag_kind = choice.name_tag.empty() ? name_tag_kind::none : name_tag_kind::label;
  if (layouts.empty() || layouts.back().name_tag != choice.name_tag) layouts.push_back(choice);
  // The last of those words may be part of the name ("Disk" in "CONTENTS OF
  // DISK 12", "README.list" in "===== README.list 12 ====="), which is a
  // number without it.
  if (const std::size_t blank = choice.name_tag.rfind(' ');
      name_line == 1 && blank != std::string::npos &&
      !trim_right(choice.name_tag.substr(0, blank)).empty()) {
    choice.name_tag = trim_right(std::string_view(choice.name_tag).substr(0, blank));
    layouts.push_back(choice);
  }
  // A configuration drops the blanks at the end of a value: a tag that
  // ends in blanks becomes a pattern, which holds them before its "*".
  if (!header_tag.empty() && header_tag.back() == ' ') {
    for (header_choice& layout : layouts) {
      layout.header_pattern = literal_pattern(header_tag) + "*";
      layout.header_tag = trim_right(header_tag);
      layout.plain_name_tag = trim_right(layout.plain_name_tag);
      layout.name_tag = trim_right(layout.name_tag);
    }
  }
  return layouts;
}

// The layout of bare names ("Anti-Virus", "LANTASTIC, Novell") on lines of
// their own, each right above the first file line of its area, as a search
// over all areas lists them: no tag is common to them, but a name that
// reaches the column `name_blank`, where every file line has the blank
// after its name, is told from the file lines by what stands there. Other
// lines of that shape, such as the status lines of a terminal capture,
// are left out by a character that no name has in the same column.
// Nothing when fewer than half of the stretches between blocks of file
// lines are one such line.
std::optional<header_choice> bare_names_layout(const list_sample& sample,
                                               const std::vector<char>& file_like,
                                               const std::vector<char>& in_block,
                                               std::size_t name_blank, std::size_t blocks) {
  constexpr std::size_t bare_names_min = 4;
  const std::size_t count = sample.lines.size();
  auto text_of = [&](std::size_t i) { return trim_right(sample.text(i)); };
  // A capture may wrap a long line: a file line that ends in a blank goes
  // on in the next line, which is no name. Told so only where few file
  // lines end in a blank (lists padded with blanks have many).
  std::int64_t file_lines = 0;
  std::int64_t ending_in_blank = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (!file_like[i]) continue;
    ++file_lines;
    const std::string_view line = without_line_end(sample.text(i));
    ending_in_blank += !line.empty() && line.back() == ' ';
  }
  const bool wraps = ending_in_blank * 10 <= file_lines;
  auto wrapped_rest = [&](std::size_t i) {
    if (!wraps || i == 0 || !file_like[i - 1]) return false;
    const std::string_view before = without_line_end(sample.text(i - 1));
    return !before.empty() && before.back() == ' ';
  };
  // The lines alone between two blocks (after a file line or a line that
  // continues one), right above a file line.
  std::vector<std::size_t> bare;
  for (std::size_t i = 1; i + 1 < count; ++i) {
    const std::string_view text = sample.text(i);
    const std::string_view before = sample.text(i - 1);
    const bool after_entry =
        in_block[i - 1] || (!before.empty() && before[0] == ' ' && !trim_right(before).empty());
    if (!in_block[i] && after_entry && file_like[i + 1] && !text.empty() &&
        is_alnum_byte(text[0]) && text.find('\t') == std::string_view::npos &&
        !looks_like_file_entry(text) && !wrapped_rest(i)) {
      bare.push_back(i);
    }
  }
  if (bare.size() < bare_names_min || bare.size() * 2 < blocks) return std::nullopt;
  const bool capitals = std::all_of(bare.begin(), bare.end(), [&](std::size_t i) {
    return sample.text(i)[0] >= 'A' && sample.text(i)[0] <= 'Z';
  });
  header_choice choice;
  choice.name_line = 1;
  choice.bare_names_blank = name_blank;
  const std::string first_class = capitals ? "[A-Z]" : "[A-Za-z0-9]";
  list_layout shape;
  shape.header_pattern = concat(first_class, std::string(name_blank - 2, '?'), "[! ]*");
  // Lines of the shape that come back (in the same words, numbers aside)
  // are no names: names differ.
  std::vector<std::size_t> shaped;
  std::unordered_map<std::string, std::size_t> forms;
  for (std::size_t i = 0; i < count; ++i) {
    if (is_header(sample.text(i), shape)) {
      shaped.push_back(i);
      ++forms[numbers_as_wildcards(text_of(i))];
    }
  }
  auto unique = [&](std::size_t i) { return forms[numbers_as_wildcards(text_of(i))] == 1; };
  // Names: the lines of the shape right above a file line, and the others
  // among them (areas without files), each once in the list and not the
  // rest of a wrapped line.
  std::size_t first_name = count;
  std::size_t last_name = 0;
  for (std::size_t i : shaped) {
    if (i + 1 < count && file_like[i + 1] && unique(i) && !wrapped_rest(i)) {
      first_name = std::min(first_name, i);
      last_name = std::max(last_name, i);
    }
  }
  if (first_name > last_name) return std::nullopt;
  std::vector<std::size_t> names;
  std::vector<std::size_t> others;
  for (std::size_t i : shaped) {
    const bool name = i >= first_name && i <= last_name && unique(i) && !wrapped_rest(i);
    (name ? names : others).push_back(i);
  }
  // Each other line is left out by its character in the column of the
  // blank, or else in another column, where no name has it.
  std::vector<std::string> left_out(name_blank + 1);
  for (std::size_t i : others) {
    const std::string_view text = text_of(i);
    for (std::size_t k = 0; k + 1 < name_blank; ++k) {
      // The column of the blank first, then 2, 3, ...
      const std::size_t column = k == 0 ? name_blank : k + 1;
      const char c = text[column - 1];
      const bool named = std::any_of(names.begin(), names.end(),
                                     [&](std::size_t n) { return text_of(n)[column - 1] == c; });
      if (!fits_pattern_bracket(c) || named) continue;
      if (left_out[column].find(c) == std::string::npos) left_out[column] += c;
      break;
    }
  }
  std::string pattern = first_class;
  for (std::size_t column = 2; column < name_blank; ++column) {
    pattern += left_out[column].empty() ? "?" : concat("[!", left_out[column], "]");
  }
  pattern += concat("[! ", left_out[name_blank], "]*");
  choice.header_pattern = pattern;
  // Names that the pattern cannot tell from file lines (too short to reach
  // the column, or with a blank there): they stay lines inside the areas.
  list_layout names_layout;
  names_layout.header_pattern = pattern;
  for (std::size_t i : bare) {
    if (is_header(sample.text(i), names_layout) || i < first_name) continue;
    if (choice.short_bare_names++ == 0) {
      choice.first_short_bare_name = sample.lines[i].line;
      choice.first_short_bare_name_text = text_of(i);
    }
  }
  return choice;
}

// Whether the lines of `one` stand each the same few lines (1 to 4) above
// or below those of `other`.
bool same_blocks(const std::vector<std::int64_t>& one, const std::vector<std::int64_t>& other) {
  constexpr std::int64_t apart_max = 4;
  const std::size_t count = std::min(one.size(), other.size());
  if (count == 0) return false;
  const std::int64_t apart = one[0] - other[0];
  if (apart == 0 || apart > apart_max || apart < -apart_max) return false;
  for (std::size_t i = 1; i < count; ++i) {
    if (one[i] - other[i] != apart) return false;
  }
  return true;
}

// The rivals of `best` among `candidates`: layouts that divide the list
// into another number of areas from other header lines, one per number.
void add_rivals(const std::vector<candidate>& candidates, const candidate& best,
                header_choice& chosen) {
  constexpr std::size_t rivals_max = 2;
  std::int64_t most_covered = 0;
  for (const candidate& c : candidates) most_covered = std::max(most_covered, c.score.covered);
  for (const candidate& c : candidates) {
    if (chosen.rivals.size() == rivals_max) break;
    const header_choice& other = c.choice;
    if (!covers_nearly(c.score, most_covered) || c.score.unnamed > best.score.unnamed ||
        c.score.named_with_files < 2 ||
        c.score.named_with_files * 4 < best.score.named_with_files ||
        c.score.areas_without_files > best.score.areas_without_files ||
        other.areas == chosen.areas || other.header_lines == chosen.header_lines) {
      continue;
    }
    // A layout with the same tag and name line that differs only in the
    // blanks its pattern asks for after the tag reads some of the same
    // boxes: no other reading of the list.
    if (other.header_tag == chosen.header_tag && other.name_line == chosen.name_line &&
        (other.header_pattern || chosen.header_pattern)) {
      continue;
    }
    // Header lines a fixed number of lines above or below those chosen
    // are other lines of the same header blocks; a layout with one area
    // that swallows most of the list reads it no better.
    if (same_blocks(other.header_lines, chosen.header_lines) || swallows(c.score)) continue;
    const bool known =
        std::any_of(chosen.rivals.begin(), chosen.rivals.end(),
                    [&](const header_rival& rival) { return rival.areas == other.areas; });
    if (known) continue;
    chosen.rivals.push_back(
        {other.header_tag, other.header_pattern, other.name_line, other.areas, other.header_lines});
  }
}

}  // namespace

std::optional<header_choice> find_header(const list_sample& sample,
                                         const std::vector<char>& file_like,
                                         const std::vector<char>& in_block,
                                         std::size_t name_blank) {
  const std::size_t count = sample.lines.size();
  std::vector<std::int64_t> files_before(count + 1, 0);
  for (std::size_t i = 0; i < count; ++i) files_before[i + 1] = files_before[i] + file_like[i];

  // The beginnings of the lines between blocks of file lines. A block holds
  // its file lines and the lines read as file entries, the indented lines
  // that follow them and blank lines.
  std::unordered_map<std::string_view, key_count> keys;
  // The indented lines right below a file line or another such line, with
  // no blank line between: they continue the entries.
  std::vector<char> in_entry(count);
  std::size_t gap = 1;
  bool block_open = false;
  for (std::size_t i = 0; i < count; ++i) {
    const std::string_view text = sample.text(i);
    if (in_block[i]) {
      if (!block_open) ++gap;
      block_open = true;
      continue;
    }
    if (trim_right(text).empty()) continue;
    if (block_open && text[0] == ' ') {
      in_entry[i] = i > 0 && (in_block[i - 1] || in_entry[i - 1]);
      continue;
    }
    block_open = false;
    const std::string_view key = line_key(text);
    // A word of one letter begins too many other words.
    if (key.empty() || (is_alnum_byte(key.back()) && key.size() < leading_blanks(key) + 2)) {
      continue;
    }
    auto found = keys.find(key);
    if (found == keys.end()) {
      if (keys.size() >= keys_max) continue;
      found = keys.emplace(key, key_count{0, 0, i}).first;
    }
    if (found->second.last_gap != gap) {
      found->second.last_gap = gap;
      ++found->second.gaps;
    }
  }
  const std::size_t blocks = gap - 1;
  if (blocks == 0) return std::nullopt;

  std::vector<std::pair<std::string_view, key_count>> ranked(keys.begin(), keys.end());
  std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
    if (a.second.gaps != b.second.gaps) return a.second.gaps > b.second.gaps;
    return a.second.first < b.second.first;
  });
  if (ranked.size() > candidates_max) ranked.resize(candidates_max);

  // A tag that begins far more lines than there are blocks begins text.
  const std::size_t key_lines_max = std::max<std::size_t>(64, 4 * blocks + 16);
  std::vector<candidate> candidates;
  std::size_t work_left = trial_work_max;
  for (const auto& [key, counted] : ranked) {
    if (work_left == 0) break;
    std::vector<std::size_t> key_lines;
    for (std::size_t i = 0; i < count && key_lines.size() <= key_lines_max; ++i) {
      if (begins_with(sample.text(i), key)) key_lines.push_back(i);
    }
    if (key_lines.size() > key_lines_max) continue;
    // Lines that mostly stand deep in entries, below a line that continues
    // one ("Author: ..." under the description of each program), begin no
    // areas.
    const auto continuing = std::count_if(key_lines.begin(), key_lines.end(), [&](std::size_t i) {
      return in_entry[i] != 0 && i > 0 && in_entry[i - 1] != 0;
    });
    if (static_cast<std::size_t>(continuing) * 2 > key_lines.size()) continue;
    for (const std::string& header_tag : header_tags_for(sample, key, key_lines)) {
      for (std::int32_t name_line = 1; name_line <= name_line_max; ++name_line) {
        for (header_choice& choice : layouts_for(sample, header_tag, name_line, key_lines)) {
          try_layout(sample, files_before, key_lines, std::move(choice), candidates, work_left);
        }
      }
    }
  }
  // Areas that begin with rules of two kinds ("-----" in one part of the
  // list, "=====" in another): a pattern takes both.
  std::vector<char> rule_marks;
  for (const auto& ranked_key : ranked) {
    const std::string_view key = ranked_key.first;
    if (key.size() == rule_key_length && is_rule_mark(key[0]) &&
        key.find_first_not_of(key[0]) == std::string_view::npos) {
      rule_marks.push_back(key[0]);
    }
  }
  for (std::size_t a = 0; a < rule_marks.size() && work_left > 0; ++a) {
    for (std::size_t b = a + 1; b < rule_marks.size() && work_left > 0; ++b) {
      // "-" first, where a bracket holds it as itself.
      const std::string marks = rule_marks[b] == '-' ? std::string{rule_marks[b], rule_marks[a]}
                                                     : std::string{rule_marks[a], rule_marks[b]};
      std::string pattern;
      for (std::size_t k = 0; k < rule_key_length; ++k) pattern += "[" + marks + "]";
      pattern += "*";
      // Rules are no text: they may stand between areas that hold no file
      // lines, many more than there are blocks of files, up to one line in
      // eight.
      const std::size_t rule_lines_max = std::max(key_lines_max, count / 8);
      std::vector<std::size_t> rule_lines;
      for (std::size_t i = 0; i < count && rule_lines.size() <= rule_lines_max; ++i) {
        const std::string_view text = sample.text(i);
        if (text.size() >= rule_key_length &&
            std::all_of(text.begin(), text.begin() + rule_key_length,
                        [&](char c) { return c == marks[0] || c == marks[1]; })) {
          rule_lines.push_back(i);
        }
      }
      if (rule_lines.size() > rule_lines_max) continue;
      for (std::int32_t name_line = 2; name_line <= name_line_max; ++name_line) {
        for (header_choice& choice : layouts_for(sample, "", name_line, rule_lines)) {
          choice.header_pattern = pattern;
          choice.rules_of_two_marks = true;
          try_layout(sample, files_before, rule_lines, std::move(choice), candidates, work_left);
        }
      }
    }
  }
  // Bare names on lines of their own ("Anti-Virus", "LANTASTIC, Novell"),
  // each right above the files of its area, as a search over all areas
  // lists them.
  if (work_left > 0 && name_blank > 1) {
    if (std::optional<header_choice> choice =
            bare_names_layout(sample, file_like, in_block, name_blank, blocks)) {
      list_layout layout;
      layout.header_pattern = choice->header_pattern;
      std::vector<std::size_t> name_lines;
      for (std::size_t i = 0; i < count && name_lines.size() <= key_lines_max; ++i) {
        if (is_header(sample.text(i), layout)) name_lines.push_back(i);
      }
      if (name_lines.size() <= key_lines_max) {
        try_layout(sample, files_before, name_lines, std::move(*choice), candidates, work_left);
      }
    }
  }
  // Names centred on lines of their own begin with blanks that differ from
  // area to area, so no tag is common to them: the pattern " *" takes every
  // line that begins with a blank. It can serve only lists whose other
  // lines start in column 1, which the trial tells.
  if (work_left > 0) {
    std::vector<std::size_t> indented;
    for (std::size_t i = 0; i < count && indented.size() <= key_lines_max; ++i) {
      const std::string_view text = sample.text(i);
      if (!text.empty() && text[0] == ' ' && !trim_right(text).empty()) indented.push_back(i);
    }
    const bool varied = std::any_of(indented.begin(), indented.end(), [&](std::size_t i) {
      return leading_blanks(sample.text(i)) != leading_blanks(sample.text(indented[0]));
    });
    const bool continuing = std::any_of(indented.begin(), indented.end(),
                                        [&](std::size_t i) { return in_entry[i] != 0; });
    if (indented.size() <= key_lines_max && varied && !continuing) {
      header_choice choice;
      choice.header_pattern = std::string(centred_names_pattern);
      choice.name_line = 1;
      try_layout(sample, files_before, indented, std::move(choice), candidates, work_left);
    }
  }
  // The best of the candidates by the rules above; when several rate alike,
  // the first.
  std::int64_t most_covered = 0;
  for (const candidate& c : candidates) most_covered = std::max(most_covered, c.score.covered);
  const candidate* best = nullptr;
  for (const candidate& c : candidates) {
    if (covers_nearly(c.score, most_covered) && (!best || better_than(c.score, best->score))) {
      best = &c;
    }
  }
  if (!best) return std::nullopt;
  // One area that swallows most of the list, where another layout divides
  // it into named areas and reads the files alike, gives way to that one;
  // of several, to the one with the most named areas.
  std::int64_t swallowing_areas = 0;
  if (swallows(best->score)) {
    const candidate* divided = nullptr;
    for (const candidate& c : candidates) {
      if (!covers_nearly(c.score, most_covered) || swallows(c.score) ||
          c.score.named_with_files < best->score.named_with_files ||
          c.score.unnamed > best->score.unnamed || c.choice.areas <= best->choice.areas) {
        continue;
      }
      if (!divided || c.score.named > divided->score.named ||
          (c.score.named == divided->score.named && better_than(c.score, divided->score))) {
        divided = &c;
      }
    }
    if (divided) {
      swallowing_areas = best->choice.areas;
      best = divided;
    }
  }
  header_choice chosen = best->choice;
  chosen.swallowing_areas = swallowing_areas;
  chosen.file_lines = files_before[count];
  add_rivals(candidates, *best, chosen);
  return chosen;
}

}  // namespace virlo
