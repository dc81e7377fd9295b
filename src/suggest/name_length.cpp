#include "suggest/name_length.h"

#include <algorithm>
#include <map>
#include <string_view>

#include "base/text.h"
#include "reading/list_rules.h"
#include "suggest/line_shape.h"

namespace virlo {
namespace {

constexpr std::int32_t round_to = 10;

// A rule holds when three quarters of the name lines, and at least two,
// agree on it.
bool most(std::int64_t agreeing, std::int64_t lines) {
  return agreeing >= 2 && agreeing * 4 >= lines * 3;
}

// The text that closes every name line after the name, such as a frame
// character or a closing quote: the end that all lines share, from its
// first mark after a blank on. Empty when they share none.
std::string_view closing_text(const std::vector<std::string_view>& names) {
  if (names.empty()) return {};
  std::string_view shared = names[0];
  for (std::string_view name : names) {
    std::size_t length = 0;
    while (length < shared.size() && length < name.size() &&
           shared[shared.size() - 1 - length] == name[name.size() - 1 - length]) {
      ++length;
    }
    shared = shared.substr(shared.size() - length);
  }
  for (std::size_t at = 1; at < shared.size(); ++at) {
    if (shared[at - 1] == ' ' && is_mark_byte(shared[at])) return shared.substr(at);
  }
  return {};
}

}  // namespace

name_length_choice choose_name_length(const std::vector<area_check>& areas,
                                      const list_layout& layout) {
  const bool any_files =
      std::any_of(areas.begin(), areas.end(), [](const area_check& a) { return a.has_files(); });
  std::vector<std::string_view> rests;  // the name lines from the name on
  std::vector<std::string_view> names;  // the same without trailing blanks
  // The names of areas without files that are one word, such as the path
  // of a directory whose lines look like no files: a length that cut them
  // would cut them inside the word.
  std::int32_t longest_word = 0;
  for (const area_check& area : areas) {
    const std::string_view line = area.name_line_text;
    const std::optional<std::size_t> start = name_start_in(line, layout);
    if (!start) continue;
    if (any_files && !area.has_files()) {
      const std::string_view name = trim_right(line.substr(*start));
      const std::size_t first = leading_blanks(name);
      if (first < name.size() && name.find(' ', first) == std::string_view::npos &&
          std::any_of(name.begin(), name.end(), is_alnum_byte)) {
        longest_word = std::max(longest_word, static_cast<std::int32_t>(name.size()));
      }
      continue;
    }
    rests.push_back(line.substr(*start));
    names.push_back(trim_right(rests.back()));
  }
  name_length_choice choice;
  choice.lines = static_cast<std::int64_t>(names.size());
  auto most_common = [](const std::map<std::size_t, std::int64_t>& counts) {
    auto best = counts.begin();
    for (auto i = counts.begin(); i != counts.end(); ++i) {
      if (i->second > best->second) best = i;
    }
    return best;
  };

  // A closing text at the same place in most lines: the name field ends there.
  if (const std::string_view closing = closing_text(names); !closing.empty()) {
    std::map<std::size_t, std::int64_t> ends;
    for (std::string_view name : names) ++ends[name.size() - closing.size()];
    const auto end = most_common(ends);
    if (most(end->second, choice.lines) && end->first > 0) {
      choice.rule = name_length_rule::closed;
      choice.length =
          static_cast<std::int32_t>(std::min<std::size_t>(end->first, whole_line_name_len));
      choice.closing = closing;
      choice.agreeing = end->second;
      return choice;
    }
  }
  // Most lines padded with blanks to one length: the name field.
  std::map<std::size_t, std::int64_t> padded;
  for (std::size_t i = 0; i < rests.size(); ++i) {
    if (rests[i].size() > names[i].size()) ++padded[rests[i].size()];
  }
  if (!padded.empty()) {
    const auto field = most_common(padded);
    if (most(field->second, choice.lines)) {
      choice.rule = name_length_rule::field;
      choice.length =
          static_cast<std::int32_t>(std::min<std::size_t>(field->first, whole_line_name_len));
      choice.agreeing = field->second;
      return choice;
    }
  }
  for (std::string_view name : names) {
    choice.longest = std::max(choice.longest, static_cast<std::int32_t>(name.size()));
  }
  choice.longest_word_without_files = longest_word > choice.longest ? longest_word : 0;
  choice.longest = std::max(choice.longest, longest_word);
  choice.rule = name_length_rule::rounded;
  const std::int32_t rounded = (std::max(choice.longest, 1) + round_to - 1) / round_to * round_to;
  choice.length = std::min(rounded, whole_line_name_len);
  return choice;
}

}  // namespace virlo
