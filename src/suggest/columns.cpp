#include "suggest/columns.h"

#include <algorithm>

#include "base/text.h"
#include "model/list_layout.h"
#include "reading/list_rules.h"
#include "suggest/line_shape.h"

namespace virlo {
namespace {

// Different words told apart per column, at most; enough to see that the
// words of a column vary.
constexpr std::size_t kinds_max = 64;

// For each column (from 1), how many file lines have a word beginning there
// after their name, how many different words begin there (up to
// kinds_max, by a hash of their first bytes), and how many lines reach the
// column at all.
struct column_counts {
  std::vector<std::int64_t> word_starts = std::vector<std::int64_t>(shown_columns_max + 2);
  std::vector<std::vector<std::uint64_t>> word_kinds =
      std::vector<std::vector<std::uint64_t>>(line_piece_max + 1);
  std::vector<std::int64_t> reaching = std::vector<std::int64_t>(shown_columns_max + 2);
  // How many file lines have a word running across the column's left edge.
  std::vector<std::int64_t> running_across = std::vector<std::int64_t>(shown_columns_max + 2);
  // Of the words that begin in the column, how many are sizes or dates.
  std::vector<std::int64_t> numbers = std::vector<std::int64_t>(shown_columns_max + 2);

  // The words that begin in `column` vary as the words of text or of a
  // field do, not as the same word of a repeated phrase: a quarter of
  // them differ, or kinds_max.
  bool varied(std::size_t column) const {
    const auto least =
        std::min<std::int64_t>(kinds_max, std::max<std::int64_t>(2, word_starts[column] / 4));
    return static_cast<std::int64_t>(word_kinds[column].size()) >= least;
  }
};

// The kind of the words that begin at a column: its first two words (up to
// 24 bytes), so that descriptions beginning with a few verbs still differ.
std::uint64_t word_hash(std::string_view text) {
  std::uint64_t hash = 14695981039346656037u;  // FNV-1a
  std::size_t words = 0;
  for (std::size_t i = 0; i < text.size() && i < 24; ++i) {
    if (text[i] == ' ' && (i == 0 || text[i - 1] != ' ') && ++words == 2) break;
    hash = (hash ^ static_cast<unsigned char>(text[i])) * 1099511628211u;
  }
  return hash;
}

// A line of a box or a ruler: after its blanks, marks only, or a frame
// edge first (a "|" or a byte from 128 up). It continues no description,
// however far it is indented.
bool is_frame_line(std::string_view text) {
  text = trim_right(skip_leading_blanks(text));
  if (text.empty()) return false;
  const auto first = static_cast<unsigned char>(text[0]);
  if (first == '|' || first >= 128) return true;
  return std::all_of(text.begin(), text.end(), [](char c) { return is_mark_byte(c); });
}

// Whether the text begins with a size or a date: a word of digits and the
// marks of sizes and dates ("12,345", "01-26-94*", "(12-05-90)"). A
// download counter ("[00]") opens a description and is none.
bool is_number_word(std::string_view text) {
  bool digit = false;
  for (char c : text) {
    if (c == ' ') break;
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (std::string_view("-/.,:()*+").find(c) == std::string_view::npos) {
      return false;
    }
  }
  return digit;
}

column_counts count_columns(const list_sample& sample, const std::vector<char>& file_like,
                            column_findings& found) {
  column_counts counts;
  std::vector<std::int64_t> ending(shown_columns_max + 2);
  shown_line shown;
  for (std::size_t i = 0; i < sample.lines.size(); ++i) {
    if (!file_like[i]) continue;
    ++found.file_lines;
    show_line(sample.text(i), shown);
    found.tab_lines += shown.had_tab;
    ++ending[shown.length];
    const std::string_view text(shown.text.data(), shown.length);
    const auto indent = static_cast<std::size_t>(found.file_name_column - 1);
    const std::size_t name_end = found.frame_column != 0
                                     ? static_cast<std::size_t>(found.frame_column)
                                     : indent + first_word_length(text.substr(indent));
    // No description begins beyond the longest piece of a line.
    const std::size_t last = std::min(shown.length, line_piece_max);
    for (std::size_t column = name_end + 2; column <= last; ++column) {
      if (text[column - 2] != ' ' && text[column - 1] != ' ') ++counts.running_across[column];
      if (text[column - 2] != ' ' || text[column - 1] == ' ') continue;
      ++counts.word_starts[column];
      counts.numbers[column] += is_number_word(text.substr(column - 1));
      std::vector<std::uint64_t>& kinds = counts.word_kinds[column];
      if (kinds.size() < kinds_max) {
        const std::uint64_t kind = word_hash(text.substr(column - 1));
        if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) kinds.push_back(kind);
      }
    }
  }
  std::int64_t longer = 0;
  for (std::size_t column = shown_columns_max + 1; column > 0; --column) {
    longer += ending[column];
    counts.reaching[column] = longer;
  }
  return counts;
}

// The description column: the rightmost column where words begin in at
// least three quarters of the file lines that reach it, and differ, and
// where words run across its edge in at most one line in ten (in the
// middle of descriptions that begin further left, words of the same length
// can begin in one column in many lines, but others run across it), and
// where fewer than half of the words are sizes or dates. Columns
// of fixed fields (size, date) qualify too, but they stand left of the
// description; the words of the descriptions themselves begin anywhere,
// unless descriptions repeat a phrase, whose words are the same. Lines
// without a description end before it, so they do not count against it.
std::int32_t description_column_of(const column_counts& counts, std::int64_t file_lines) {
  const std::int64_t least = std::max<std::int64_t>(2, file_lines / 10);
  // A line is read in pieces of 255 bytes: no column beyond can begin a
  // description.
  for (std::size_t column = line_piece_max; column >= 3; --column) {
    const std::int64_t starts = counts.word_starts[column];
    if (starts >= least && starts * 4 >= counts.reaching[column] * 3 && counts.varied(column) &&
        counts.running_across[column] * 10 <= counts.reaching[column] &&
        counts.numbers[column] * 2 < starts) {
      return static_cast<std::int32_t>(column);
    }
  }
  // No column stands out: the one where most words begin.
  std::size_t best = 0;
  for (std::size_t column = 3; column <= line_piece_max; ++column) {
    if (counts.word_starts[column] > (best ? counts.word_starts[best] : 0)) best = column;
  }
  return static_cast<std::int32_t>(best);
}

// The first column after the file name where words begin in three quarters
// of all file lines: the first field after the name.
std::int32_t first_field_column(const column_counts& counts, std::int64_t file_lines,
                                std::int32_t before) {
  for (std::size_t column = 3; column < static_cast<std::size_t>(before); ++column) {
    if (counts.word_starts[column] * 4 >= file_lines * 3) return static_cast<std::int32_t>(column);
  }
  return before;
}

// The lines of the sample (of those marked in `only`, when given) that
// `to` reads as file entries and `from` does not, and the other way round.
struct entry_change {
  std::int64_t gained = 0;
  std::int64_t lost = 0;
};

entry_change change_in_entries(const list_sample& sample, const list_layout& from,
                               const list_layout& to, const std::vector<char>* only = nullptr) {
  entry_change change;
  for (std::size_t i = 0; i < sample.lines.size(); ++i) {
    if (only && !(*only)[i]) continue;
    const bool before = is_file_entry(sample.text(i), from);
    const bool after = is_file_entry(sample.text(i), to);
    change.gained += after && !before;
    change.lost += before && !after;
  }
  return change;
}

// Where the field before the descriptions drifts (a size that runs one
// column too far in some lines), those descriptions begin a column early,
// and a file entry needs a blank before the description column: the column
// before it reads them too, when the column before that is blank. Taken
// when it reads one file line in fifty more, losing at most one for five
// it gains (lines with a mark right before the descriptions, such as a "*"
// after a date).
void take_drifting_starts(const list_sample& sample, const std::vector<char>& file_like,
                          column_findings& found) {
  if (found.description_column <= 3 || found.frame_column != 0) return;
  list_layout at;
  at.description_column = found.description_column;
  if (found.file_name_column > 1) at.file_name_column = found.file_name_column;
  list_layout before = at;
  before.description_column = found.description_column - 1;
  // The name field must still end before the column.
  if (static_cast<std::int32_t>(name_blank_column(before)) > before.description_column - 1) return;
  const entry_change change = change_in_entries(sample, at, before, &file_like);
  if ((change.gained - change.lost) * 50 >= found.file_lines && change.lost * 5 <= change.gained) {
    found.drifting_from = found.description_column;
    found.drifting_lines = change.gained;
    found.drifting_lost = change.lost;
    found.description_column -= 1;
  }
}

void find_file_name_width(const list_sample& sample, const std::vector<char>& file_like,
                          column_findings& found) {
  // A framed name: the field reaches to the closing frame.
  if (found.frame_column != 0) {
    if (found.frame_column > widest_file_name_width(found.description_column)) return;
    list_layout classic;
    classic.description_column = found.description_column;
    list_layout framed = classic;
    framed.file_name_width = found.frame_column;
    const entry_change change = change_in_entries(sample, classic, framed);
    found.entries_gained = change.gained;
    found.entries_lost = change.lost;
    found.file_name_width = found.frame_column;
    return;
  }
  constexpr std::size_t name_blank = classic_file_name_width + 1;
  const auto indent = static_cast<std::size_t>(found.file_name_column - 1);
  std::vector<std::int64_t> name_lengths(line_piece_max + 1);
  for (std::size_t i = 0; i < sample.lines.size(); ++i) {
    const std::string_view text = sample.text(i);
    if (!file_like[i] || text.find('\t') != std::string_view::npos) continue;
    // The field of a name reaches from column 1, whatever it is indented by.
    const std::size_t length = indent + first_word_length(text.substr(indent));
    ++name_lengths[length];
    found.wide_names += length >= name_blank;
  }
  const std::int32_t widest = widest_file_name_width(found.description_column);
  std::size_t width = 0;
  if (widest < classic_file_name_width) {
    // Descriptions begin before column 16: the name field must end before
    // them, and the names must fit it.
    std::size_t longest = name_lengths.size() - 1;
    while (longest > 0 && name_lengths[longest] == 0) --longest;
    if (widest < 1 || longest > static_cast<std::size_t>(widest)) return;
    width = static_cast<std::size_t>(widest);
    found.narrow_name_field = true;
  } else {
    if (found.wide_names == 0) return;
    width = name_width_needed(name_lengths, classic_file_name_width);
    found.widest_name_needed = static_cast<std::int32_t>(width);
    if (width == classic_file_name_width) return;
  }
  list_layout classic;
  classic.description_column = found.description_column;
  if (indent > 0) classic.file_name_column = found.file_name_column;
  // What a field of `field` reads more and less than the usual one.
  auto change_with = [&](std::size_t field) {
    list_layout wide = classic;
    wide.file_name_width = static_cast<std::int32_t>(field);
    return change_in_entries(sample, classic, wide);
  };
  if (static_cast<std::int32_t>(width) <= widest) {
    const entry_change change = change_with(width);
    found.entries_gained = change.gained;
    found.entries_lost = change.lost;
    // A narrow field reads what the usual one reads by chance only, in text
    // that happens to have blanks in its columns: it may lose a few of those.
    const std::int64_t loss_allowed = found.narrow_name_field ? found.entries_gained / 50 : 0;
    if (found.entries_gained > 0 && found.entries_lost <= loss_allowed) {
      found.file_name_width = static_cast<std::int32_t>(width);
      return;
    }
    if (found.narrow_name_field) return;
  }
  // The field the names need leaves no room before the description column,
  // or loses entries, as where parts of a list pad their names to other
  // widths: of the narrower fields, the one that reads the most lines more,
  // losing at most one in fifty of those it gains (lines whose blanks
  // happen to fall in the usual columns).
  const std::size_t narrower_max =
      std::min(width - 1, static_cast<std::size_t>(std::max(widest, 0)));
  std::size_t chosen = 0;
  entry_change best;
  for (std::size_t field = classic_file_name_width + 1; field <= narrower_max; ++field) {
    const entry_change change = change_with(field);
    if (change.lost * 50 <= change.gained &&
        change.gained - change.lost > best.gained - best.lost) {
      chosen = field;
      best = change;
    }
  }
  if (chosen != 0) {
    found.file_name_width = static_cast<std::int32_t>(chosen);
    found.narrower_field = true;
    found.narrower_gained = best.gained;
    found.narrower_lost = best.lost;
  }
}

void find_continuation_indent(const list_sample& sample, const std::vector<char>& file_like,
                              const column_counts& counts, column_findings& found) {
  const std::int32_t classic = classic_continuation_prefix(found.description_column);
  std::vector<std::int64_t> indents(line_piece_max + 1);
  std::vector<std::int64_t> right_after(line_piece_max + 1);
  for (std::size_t i = 0; i < sample.lines.size(); ++i) {
    if (!file_like[i]) continue;
    for (std::size_t j = i + 1; j < sample.lines.size() && !file_like[j]; ++j) {
      const std::string_view text = sample.text(j);
      if (text.empty() || text[0] != ' ' || trim_right(text).empty() || is_frame_line(text)) break;
      const std::size_t indent = leading_blanks(text);
      ++found.indented_lines;
      ++indents[indent];
      right_after[indent] += j == i + 1;
    }
  }
  std::size_t best = 0;
  for (std::size_t indent = 2;
       indent < line_piece_max && static_cast<std::int32_t>(indent) < classic; ++indent) {
    if (indents[indent] > indents[best]) best = indent;
  }
  // Lines indented by fewer blanks than a continuation has are headings
  // now and then; as a fifth of all such lines or more, they continue
  // descriptions.
  if (best == 0 || indents[best] < 3 || indents[best] * 5 < found.indented_lines) return;
  found.continuation_indent = static_cast<std::int32_t>(best);
  found.short_indented = indents[best];
  if (right_after[best] * 2 >= found.file_lines) {
    found.descriptions_below = true;
    found.description_column =
        first_field_column(counts, found.file_lines, found.description_column);
    // With descriptions further left, the usual rule may join the lines.
    if (*found.continuation_indent >= classic_continuation_prefix(found.description_column)) {
      found.continuation_indent.reset();
    }
  }
}

}  // namespace

column_findings find_columns(const list_sample& sample, const std::vector<char>& file_like,
                             const entry_shape& shape) {
  column_findings found;
  found.file_name_column = static_cast<std::int32_t>(shape.indent + 1);
  found.frame_column = static_cast<std::int32_t>(shape.frame_column);
  const column_counts counts = count_columns(sample, file_like, found);
  if (found.file_lines == 0) return found;
  found.description_column = description_column_of(counts, found.file_lines);
  if (found.description_column == 0) return found;
  take_drifting_starts(sample, file_like, found);
  find_continuation_indent(sample, file_like, counts, found);
  // The figures of the column where most descriptions begin.
  const auto column = static_cast<std::size_t>(found.drifting_from != 0 ? found.drifting_from
                                                                        : found.description_column);
  found.reaching = counts.reaching[column];
  found.at_column = counts.word_starts[column];
  find_file_name_width(sample, file_like, found);
  return found;
}

}  // namespace virlo
