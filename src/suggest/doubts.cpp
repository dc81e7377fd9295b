/*
 * Turns the figures of the areas a layout found into one-line warnings that those areas may be
 * wrong, each with the line of the list it points to. Two kinds of evidence are weighed: how lines
 * and file lines spread over the areas, and what the areas' names are made of. The name tests go
 * byte by byte and build on one another: the search for the first frame character decides both
 * whether a name is framed and where its stripped form ends, and that stripped form is then judged
 * as a possible name. Nothing is kept between calls.
 */
#include "suggest/doubts.h"

#include <algorithm>
#include <array>

#include "base/text.h"
#include "suggest/line_shape.h"

namespace virlo {
namespace {

// Areas named in a doubt, at most; the rest are counted.
constexpr std::size_t areas_named_max = 3;

// Takes whatever is_alnum_byte accepts except the digits, so the treatment of bytes from 128 up
// follows that function.
bool is_letter(char c) { return is_alnum_byte(c) && (c < '0' || c > '9'); }

// The cast matters where char is signed: the byte 0x84 would be -124 there and never reach 0x80.
bool is_high(char c) { return static_cast<unsigned char>(c) >= 0x80; }

// Whether a byte from 128 up at `at` stands apart from letters: the bytes
// beside it are blanks, marks of ASCII or the ends of the name.
bool stands_apart(std::string_view name, std::size_t at) {
  auto apart = [](char c) { return c == ' ' || (is_mark_byte(c) && !is_high(c)); };
  const bool before = at == 0 || apart(name[at - 1]);
  const bool after = at + 1 == name.size() || apart(name[at + 1]);
  return before && after;
}

// The words of totals, in capitals; a name whose first word is one of
// the first two is a total whatever follows.
constexpr std::array<std::string_view, 12> total_words = {
    "TOTAL", "TOTALS", "FILES", "FILE", "BYTES", "BYTE", "KB", "K", "MB", "M", "KBYTES", "MBYTES"};

// "\"name\" (line 12), \"other\" (line 40) and 3 more".
std::string areas_named(const std::vector<const area_figures*>& areas) {
  std::string text;
  for (std::size_t i = 0; i < std::min(areas.size(), areas_named_max); ++i) {
    text += concat(i == 0 ? "" : ", ", in_quotes(areas[i]->name), " (line ", areas[i]->header_line,
                   ")");
  }
  // The test also keeps the unsigned subtraction from wrapping; five areas give three names "and 2
  // more".
  if (areas.size() > areas_named_max)
    text += concat(" and ", areas.size() - areas_named_max, " more");
  return text;
}

// "1 area of 20 has", "3 areas of 20 have".
std::string areas_counted(std::size_t count, std::size_t all, std::string_view one,
                          std::string_view many) {
  return concat(count, count == 1 ? " area" : " areas", " of ", all, " ", count == 1 ? one : many);
}

// Where the first frame character of `name` from `from` on stands, or the
// size of the name.
std::size_t first_frame_character(std::string_view name, std::size_t from = 0) {
  for (std::size_t at = from; at < name.size(); ++at) {
    const char c = name[at];
    if (c == '|') return at;
    if (is_high(c)) {
      // A lone byte from 128 up inside a word is passed over as an accented letter; it counts as
      // frame when it stands apart or the same byte follows it.
      if (stands_apart(name, at) || (at + 1 < name.size() && name[at + 1] == c)) return at;
      continue;
    }
    if (!is_rule_mark(c)) continue;
    std::size_t run = 1;
    while (at + run < name.size() && name[at + run] == c) ++run;
    if (run >= 3) return at;
    // Steps to the last mark of a short run, and the loop's increment passes it, so in "A--B==="
    // the two dashes are skipped and 4 is returned.
    at += run - 1;
  }
  return name.size();
}

}  // namespace

bool has_frame_characters(std::string_view name) {
  return first_frame_character(name) < name.size();
}

// Works in three steps: drop the frame at the start, give back accented letters dropped with it,
// then cut at the next frame character. "=== Games ===" starts at 4, is cut at 10 and trimmed to
// "Games". The result is a view into `name`, so it lives no longer than the text behind it; a name
// of blanks and bars gives an empty view.
std::string_view name_without_frame(std::string_view name) {
  std::size_t start = 0;
  while (start < name.size()) {
    const char c = name[start];
    // A rule mark goes only when a byte that is no letter or digit follows, so "- Games" loses its
    // dash while "#1 Games" keeps its "#".
    if (c == ' ' || c == '|' || is_high(c) ||
        (is_rule_mark(c) && start + 1 < name.size() && !is_alnum_byte(name[start + 1]))) {
      ++start;
    } else {
      break;
    }
  }
  // Accented letters at the start are letters: keep those that a letter follows.
  while (start > 0 && is_high(name[start - 1]) && start < name.size() &&
         is_alnum_byte(name[start]) && !stands_apart(name, start - 1)) {
    --start;
  }
  const std::size_t end = first_frame_character(name, start);
  return trim_right(name.substr(start, end - start));
}

// The frame has to come off first: in "=== Total ===" the marks before the word would keep
// is_number_or_total from seeing it as the first word, while the stripped "Total" is recognised
// and refused. An empty core has no letter and is refused too.
bool is_name_like(std::string_view name) {
  const std::string_view core = name_without_frame(name);
  return std::any_of(core.begin(), core.end(), is_letter) && !is_number_or_total(core);
}

// Reads the name word by word and gives up at the first word not in total_words. "12 FILES" is
// true by its digit, "12 Games" false at "GAMES", and "FILES" alone or an empty name false for
// want of a digit.
bool is_number_or_total(std::string_view name) {
  bool digit = false;
  std::size_t at = 0;
  while (at < name.size()) {
    const char c = name[at];
    if (c >= '0' && c <= '9') {
      digit = true;
      ++at;
    } else if (!is_letter(c)) {
      ++at;
    } else {
      std::size_t end = at;
      while (end < name.size() && is_letter(name[end])) ++end;
      std::string word(name.substr(at, end - at));
      for (char& letter : word) letter = upper_ascii(letter);
      const auto found = std::find(total_words.begin(), total_words.end(), word);
      if (found == total_words.end()) return false;
      // The position in total_words carries meaning here: "TOTAL" and "TOTALS" must stay its first
      // two entries. Only blanks may come before the word for this shortcut; after "3 " the scan
      // just goes on.
      if (found - total_words.begin() < 2 && skip_leading_blanks(name.substr(0, at)).empty()) {
        return true;
      }
      at = end;
    }
  }
  return digit;
}

namespace {

// A name that is a file line: a file name (with an extension, or set apart
// by two blanks) and two words or more after it (a size, a date, a
// description); "README.list 12" and "PROCOMM PLUS 2.01" are names.
bool looks_like_file_line(std::string_view name) {
  if (!looks_like_file_entry(name)) return false;
  const std::size_t first = first_word_length(name);
  const bool apart = name.substr(first, 2) == "  ";
  if (!apart && name.substr(0, first).find('.') == std::string_view::npos) return false;
  std::size_t words = 0;
  for (std::size_t at = 0; at < name.size(); ++at) {
    // Adds one at the first byte of each word, a non-blank at the start or after a blank.
    words += name[at] != ' ' && (at == 0 || name[at - 1] == ' ');
  }
  return words >= 3;
}

}  // namespace

std::vector<doubt> doubts_about_areas(const std::vector<area_figures>& areas) {
  std::vector<doubt> doubts;
  // The code below relies on at least one area: max_element is dereferenced and areas[0] is read.
  if (areas.empty()) return doubts;
  std::int64_t file_lines = 0;
  for (const area_figures& area : areas) file_lines += area.file_lines;
  const area_figures& largest = *std::max_element(
      areas.begin(), areas.end(),
      [](const area_figures& a, const area_figures& b) { return a.file_lines < b.file_lines; });
  // Nine tenths in whole numbers: 95 of 100 file lines pass, as 950 >= 900. The three tests on
  // spread exclude one another, so at most one one_area doubt is added. A single area holds all
  // file lines, so from 100 of them on it ends here.
  if (file_lines >= one_area_file_lines_min && largest.file_lines * 10 >= file_lines * 9) {
    doubts.push_back(
        {doubt_kind::one_area, largest.header_line,
         areas.size() == 1
             ? concat("the whole list is one area, ", in_quotes(largest.name), " (line ",
                      largest.header_line, "), with ", with_commas(file_lines),
                      " file lines: the headers of its areas may not be found")
             : concat("one area of ", areas.size(), ", ", in_quotes(largest.name), " (line ",
                      largest.header_line, "), holds ", with_commas(largest.file_lines), " of ",
                      with_commas(file_lines),
                      " file lines: the headers of most areas may not be found")});
  } else if (areas.size() <= few_areas_max && file_lines >= few_areas_file_lines_min) {
    // Reached with two areas, since a single one with this many file lines was taken above; 120
    // and 100 file lines are an example, neither holding nine tenths of the 220.
    doubts.push_back({doubt_kind::one_area, areas[0].header_line,
                      concat("only ", areas.size(), " areas for ", with_commas(file_lines),
                             " file lines: the headers of most areas may not be found")});
  } else {
    std::int64_t lines = 0;
    for (const area_figures& area : areas) lines += area.lines;
    const area_figures& longest = *std::max_element(
        areas.begin(), areas.end(),
        [](const area_figures& a, const area_figures& b) { return a.lines < b.lines; });
    // Catches a stretch of other text that the file line counts don't show: an area of 600 lines
    // among 700, 30 of them file lines, passes with 2400 >= 2100 and 300 <= 600.
    if (areas.size() > 1 && longest.lines >= long_area_lines_min &&
        longest.lines * 4 >= lines * 3 && longest.file_lines * 10 <= longest.lines) {
      doubts.push_back({doubt_kind::one_area, longest.header_line,
                        concat("one area of ", areas.size(), ", ", in_quotes(longest.name),
                               " (line ", longest.header_line, "), holds ",
                               with_commas(longest.lines), " of the ", with_commas(lines),
                               " lines of the areas, few of them file lines: the headers in "
                               "its part of the list may not be found")});
    }
  }
  std::vector<const area_figures*> framed;
  std::vector<const area_figures*> numbers;
  std::vector<const area_figures*> file_names;
  std::vector<const area_figures*> without_files;
  // The tests are independent, so "=== 12 FILES ===" is listed both as framed and as a number. The
  // lists point into `areas` and keep its order, so front() below is the earliest match in that
  // order.
  for (const area_figures& area : areas) {
    if (has_frame_characters(area.name)) framed.push_back(&area);
    if (is_number_or_total(area.name)) numbers.push_back(&area);
    if (looks_like_file_line(area.name)) file_names.push_back(&area);
    // Both counts must be zero: an area whose file lines were seen but not read as entries is not
    // reported as empty.
    if (area.entries == 0 && area.file_lines == 0) without_files.push_back(&area);
  }
  if (!framed.empty()) {
    doubts.push_back({doubt_kind::framed_names, framed.front()->header_line,
                      concat(areas_counted(framed.size(), areas.size(), "has", "have"),
                             " frame characters in the name (a frame taken with the name, or "
                             "the name taken from a line of a box): ",
                             areas_named(framed))});
  }
  if (!numbers.empty()) {
    doubts.push_back({doubt_kind::number_names, numbers.front()->header_line,
                      concat(areas_counted(numbers.size(), areas.size(), "has", "have"),
                             " a number or a total for a name (a total taken for an area, or "
                             "the name taken from the wrong line): ",
                             areas_named(numbers))});
  }
  if (!file_names.empty()) {
    doubts.push_back({doubt_kind::file_names, file_names.front()->header_line,
                      concat(areas_counted(file_names.size(), areas.size(), "is", "are"),
                             " named by a line that looks like a file entry (the header text "
                             "begins file lines too): ",
                             areas_named(file_names))});
  }
  if (!without_files.empty()) {
    doubts.push_back({doubt_kind::no_files, without_files.front()->header_line,
                      concat(areas_counted(without_files.size(), areas.size(), "holds", "hold"),
                             " no file line (a box, a ruler or a total taken for an area, or "
                             "an area without files): ",
                             areas_named(without_files))});
  }
  return doubts;
}

}  // namespace virlo
