#include "suggest/suggest.h"

#include <fnmatch.h>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "base/text.h"
#include "io/code_page.h"
#include "io/wide_text.h"
#include "reading/list_rules.h"
#include "suggest/columns.h"
#include "suggest/configuration_text.h"
#include "suggest/entry_keys.h"
#include "suggest/header_search.h"
#include "suggest/layout_check.h"
#include "suggest/line_shape.h"
#include "suggest/list_sample.h"
#include "suggest/name_length.h"

namespace virlo {
namespace {

// The sample: enough for a few dozen areas of any list, small enough to
// keep in memory.
constexpr std::size_t sample_bytes_max = std::size_t{4} << 20;
constexpr std::size_t sample_lines_max = 65536;
// A list with more NUL and control bytes than one in ten is no text.
constexpr std::int64_t control_share_max = 10;
// A line recurs when nine in ten areas with files, and at least three, hold it.
constexpr std::int64_t recurring_areas_min = 3;
constexpr std::size_t skips_max = 8;
// So does a line that comes back at least this often, every so many lines
// and at least this many: the page lines of a printed list.
constexpr std::int64_t page_breaks_min = 4;
constexpr std::int64_t page_lines_min = 20;
// A SKIP pattern fits a line of the configuration.
constexpr std::size_t skip_length_max = 200;
// How often the whole list is read again to mend a layout.
constexpr int mending_max = 4;
// The lines of the first area shown: its fixed part and a few files.
constexpr std::int64_t excerpt_min = 12;
constexpr std::int64_t excerpt_max = 24;

// Entries indented by a few blanks are read with a file name column; more
// blanks begin continuation lines.
constexpr std::size_t entry_indent_max = 8;
constexpr std::int64_t indented_entries_min = 3;
// Plain names (words padded to a column) are taken for file names when at
// least so many lines have them.
constexpr std::int64_t plain_names_min = 10;

// No configuration, and why.
suggestion no_suggestion(std::string why) { return {false, "", std::move(why), {}}; }

// "the list" or "the first N lines of the list": what the sample holds.
std::string sample_extent(const list_sample& sample) {
  if (sample.whole_list) return "the list";
  return concat("the first ", with_commas(static_cast<long long>(sample.lines.size())),
                " lines of the list");
}

// The settings that decide where the areas are, as a reason names them.
std::string header_settings(const list_layout& layout) {
  return concat("HEADER \"", layout.header_tag, "\", NAMELINE ", layout.name_line, ", FILESLINE ",
                layout.files_line);
}

// Reads the whole list with `layout` and mends what the program would stop
// at, where it can: a list that ends under the last area's header takes a
// smaller files line; a name line without the name tag, the plain tag.
layout_check read_through_mending(file_list& list, list_layout& layout, const header_choice& header,
                                  const entry_shape& shape, check_depth depth,
                                  std::vector<std::string>& notes) {
  layout_check check = check_layout(list, layout, shape, depth);
  for (int attempt = 0; attempt < mending_max && check.failure; ++attempt) {
    const int code = check.failure->code;
    if (code == code_number(error_code::end_under_header) && !check.areas.empty()) {
      const area_entry& last = check.areas.back().entry;
      const std::int64_t left = lines_to_end(list, {last.header_offset, last.header_line});
      if (left >= header.files_line_min && left < layout.files_line) {
        notes.push_back(concat("The last area (line ", with_commas(last.header_line), ") has only ",
                               left, " lines: FILESLINE is ", left, ", not ", layout.files_line,
                               ", or virlo would stop with error ", code,
                               " at the end of the list."));
        layout.files_line = static_cast<std::int32_t>(left);
        check = check_layout(list, layout, shape, depth);
        continue;
      }
    }
    if (code == code_number(error_code::name_not_found) &&
        layout.name_tag != header.plain_name_tag) {
      notes.push_back(
          concat("Not every name line holds \"", layout.name_tag, "\": the name is taken ",
                 header.plain_name_tag.empty() ? std::string("from column 1")
                                               : concat("after \"", header.plain_name_tag, "\""),
                 " instead, or virlo would stop with error ", code, "."));
      layout.name_tag = header.plain_name_tag;
      check = check_layout(list, layout, shape, depth);
      continue;
    }
    break;
  }
  return check;
}

// Why the whole list cannot be read with the layout found, or nothing.
std::optional<std::string> why_not_read_through(const layout_check& check,
                                                const list_layout& layout) {
  if (check.failure) {
    return concat("With the layout found (", header_settings(layout),
                  ") virlo would stop with error ", check.failure->code, ": ",
                  trim_right(check.failure->message), ".");
  }
  if (check.too_many_areas) {
    return concat("With the layout found (", header_settings(layout),
                  ") the list has more than 999 areas, more than virlo takes.");
  }
  if (check.areas.empty()) {
    return concat("With the layout found (", header_settings(layout),
                  ") virlo finds no area with a name in the list.");
  }
  return std::nullopt;
}

bool matches_any(std::string_view text, const std::vector<recurring_line>& lines) {
  const std::string terminated(trim_right(text));
  return std::any_of(lines.begin(), lines.end(), [&](const recurring_line& line) {
    return ::fnmatch(line.pattern.c_str(), terminated.c_str(), 0) == 0;
  });
}

// The other lines that recur in nine of ten areas with files.
std::vector<recurring_line> recurring_lines(const layout_check& check) {
  std::vector<recurring_line> chosen;
  const std::int64_t with_files = check.areas_with_files();
  if (with_files < recurring_areas_min) return chosen;
  for (const recurring_line& line : check.recurring) {
    if (chosen.size() == skips_max) break;
    // A line in nine of ten areas with files, or one that comes back every
    // so many lines, as the page lines of a printed list do.
    // Lines that look like file lines ("PAGE 12") count only so.
    const bool in_most_areas = line.areas * 10 >= with_files * 9 && !line.file_like;
    const bool paging = line.interval >= page_lines_min && line.count >= page_breaks_min;
    if ((!in_most_areas && !paging) || line.pattern.size() > skip_length_max) continue;
    const std::string example(trim_right(line.example));
    if (::fnmatch(line.pattern.c_str(), example.c_str(), 0) != 0) continue;
    if (!std::all_of(line.pattern.begin(), line.pattern.end(), fits_configuration)) continue;
    chosen.push_back(line);
  }
  return chosen;
}

// The first lines of `area`, up to the line `end` (the next area's header;
// 0: none).
std::vector<std::string> read_excerpt(file_list& list, const area_check& area,
                                      std::int32_t files_line, std::int64_t end) {
  std::vector<std::string> lines;
  const std::int64_t count = std::clamp<std::int64_t>(files_line + 3, excerpt_min, excerpt_max);
  list.seek(area.entry.header_offset, area.entry.header_line, error_code::intro_read_failed);
  std::string_view line;
  for (std::int64_t i = 0; i < count && list.read(line, error_code::scan_read_failed) &&
                           (end == 0 || list.line_number() < end);
       ++i) {
    lines.emplace_back(without_line_end(line));
  }
  return lines;
}

// Why the sample gives nothing to find a layout in, or nothing.
std::optional<std::string> why_sample_unusable(const file_list& list, const list_sample& sample) {
  if (sample.lines.empty()) return "the list is empty";
  // virlo-check refuses such a list before it asks for a suggestion.
  const std::string_view wide = wide_encoding_of(list.first_bytes(wide_text_sample));
  if (!wide.empty()) return wide_text_error(wide, default_code_page).message;
  if (sample.control_bytes * control_share_max > sample.bytes_read) {
    return concat("The list does not look like text: ", with_commas(sample.control_bytes),
                  " of its first ", with_commas(sample.bytes_read),
                  " bytes are NUL bytes or other control characters.");
  }
  return std::nullopt;
}

// How the file lines of the sample look. Their indent: the blanks that
// most lines looking like file entries share, from 1 to entry_indent_max,
// when they outnumber those from column 1 twice over; else none. Then,
// where lines with plain names whose text begins in one column outnumber
// the lines with file names twice over, that column.
entry_shape entry_shape_of(const list_sample& sample) {
  std::array<std::int64_t, entry_indent_max + 1> entries{};
  for (std::size_t i = 0; i < sample.lines.size(); ++i) {
    const std::string_view text = sample.text(i);
    const std::size_t indent = leading_blanks(text);
    if (indent <= entry_indent_max && looks_like_file_entry(text.substr(indent))) ++entries[indent];
  }
  std::size_t best = 1;
  for (std::size_t indent = 2; indent <= entry_indent_max; ++indent) {
    if (entries[indent] > entries[best]) best = indent;
  }
  entry_shape shape;
  if (entries[best] >= indented_entries_min && entries[best] > 2 * entries[0]) shape.indent = best;

  std::vector<std::int64_t> at_column(line_piece_max + 1);
  for (std::size_t i = 0; i < sample.lines.size(); ++i) {
    const std::string_view text = sample.text(i);
    if (leading_blanks(text) != shape.indent) continue;
    const std::size_t column = text_column_after_name(text.substr(shape.indent));
    if (column > 0 && column <= line_piece_max - shape.indent) ++at_column[shape.indent + column];
  }
  const auto most = std::max_element(at_column.begin(), at_column.end());
  if (*most >= plain_names_min && *most > 2 * entries[shape.indent]) {
    shape.text_column = static_cast<std::size_t>(most - at_column.begin());
  }
  // Rows of a box-drawn table: the name in a frame that closes in one column.
  std::array<std::int64_t, 32> framed{};
  for (std::size_t i = 0; i < sample.lines.size(); ++i) {
    const std::size_t end = framed_name_end(sample.text(i));
    if (end > 0 && end < framed.size()) ++framed[end];
  }
  const auto most_framed = std::max_element(framed.begin(), framed.end());
  if (*most_framed >= plain_names_min && *most_framed > 2 * entries[shape.indent] &&
      *most_framed > *most) {
    shape.text_column = 0;
    shape.frame_column = static_cast<std::size_t>(most_framed - framed.begin());
  }
  return shape;
}

// The lines of the sample that the areas should hold, and the lines among
// which no header stands (see find_header).
struct file_line_marks {
  std::vector<char> file_like;
  std::vector<char> in_block;
};

file_line_marks mark_file_lines(const list_sample& sample, const std::vector<char>& shaped,
                                const column_findings& columns) {
  // The file lines that look like file entries and are laid out in the
  // columns found too (or hold a TAB, whose columns cannot be told).
  list_layout columns_layout;
  columns_layout.description_column = columns.description_column;
  columns_layout.file_name_width = columns.file_name_width;
  if (columns.file_name_column > 1) columns_layout.file_name_column = columns.file_name_column;
  file_line_marks marks{std::vector<char>(sample.lines.size()),
                        std::vector<char>(sample.lines.size())};
  bool any_file_like = false;
  for (std::size_t i = 0; i < sample.lines.size(); ++i) {
    const std::string_view text = sample.text(i);
    const bool entry = is_file_entry(text, columns_layout);
    marks.file_like[i] = shaped[i] && (entry || text.find('\t') != std::string_view::npos);
    marks.in_block[i] = marks.file_like[i] || entry;
    any_file_like = any_file_like || marks.file_like[i];
  }
  // When no file line fits the columns (lines too short to reach them), the
  // areas are still found by the lines that look like file entries; the
  // configuration then warns that they are not read as such.
  if (!any_file_like) {
    for (std::size_t i = 0; i < sample.lines.size(); ++i) {
      marks.file_like[i] = shaped[i];
      marks.in_block[i] = marks.in_block[i] || shaped[i];
    }
  }
  return marks;
}

// The layout of the header and the columns found in the sample, before the
// whole list is read.
list_layout layout_found(const header_choice& header, const column_findings& columns,
                         std::vector<std::string>& notes) {
  list_layout layout;
  layout.header_tag = header.header_tag;
  layout.header_pattern = header.header_pattern;
  layout.name_line = header.name_line;
  layout.name_tag = header.name_tag;
  layout.name_len = whole_line_name_len;
  layout.files_line = header.files_line;
  layout.description_column = columns.description_column;
  layout.file_name_width = columns.file_name_width;
  if (columns.file_name_column > 1) layout.file_name_column = columns.file_name_column;
  layout.continuation_indent = columns.continuation_indent;
  // A header line right after a file entry continues its description when
  // it begins with as many blanks as a continuation line.
  const std::size_t header_blanks = leading_blanks(layout.header_tag);
  if (continuation_prefix(layout) <= header_blanks) {
    layout.continuation_indent = static_cast<std::int32_t>(header_blanks + 1);
    notes.push_back(concat("The header tag begins with ", header_blanks,
                           " blanks: CONTINUATIONINDENT is ", header_blanks + 1,
                           " so that a header line is never taken to continue a description."));
  }
  return layout;
}

// The name length, from the names of the first reading of the whole list.
void choose_name_length(const layout_check& first, suggested_layout& suggested) {
  suggested.name_length = choose_name_length(first.areas, suggested.layout);
  suggested.layout.name_len = suggested.name_length.length;
}

// Lines in the head of the list centred like the names, such as the list's
// title, begin areas without files before the first area with files.
// Where no later header line ends in the character they end in, the
// pattern leaves them out by that character: " *[!G]".
void leave_titles_in_head(const layout_check& first, suggested_layout& suggested) {
  list_layout& layout = suggested.layout;
  if (!layout.header_tag.empty() || layout.header_pattern != centred_names_pattern) return;
  const std::vector<area_check>& areas = first.areas;
  const auto first_with_files = std::find_if(
      areas.begin(), areas.end(), [](const area_check& area) { return area.has_files(); });
  if (first_with_files == areas.begin() || first_with_files == areas.end()) return;
  auto last_byte = [](const area_check& area) {
    const std::string_view line = trim_right(area.name_line_text);
    return line.empty() ? '\0' : line.back();
  };
  std::string ends;
  for (auto area = areas.begin(); area != first_with_files; ++area) {
    const char end = last_byte(*area);
    if (!fits_pattern_bracket(end)) return;
    if (ends.find(end) == std::string::npos) ends += end;
  }
  for (auto area = first_with_files; area != areas.end(); ++area) {
    if (ends.find(last_byte(*area)) != std::string::npos) return;
  }
  suggested.titles.assign(areas.begin(), first_with_files);
  layout.header_pattern = concat(centred_names_pattern, "[!", ends, "]");
}

// Completes the layout from what the first reading of the whole list
// found: the lines to skip, and the trailer.
void complete_layout(const layout_check& first, suggested_layout& suggested) {
  list_layout& layout = suggested.layout;
  suggested.skips = recurring_lines(first);
  for (const recurring_line& line : suggested.skips) layout.skip_patterns.push_back(line.pattern);
  for (const layout_check::trailer_line& after : first.after_last_file) {
    const std::string trailer_tag = trailer_tag_of(after.text);
    const bool trailer_usable = !trailer_tag.empty() && !looks_like_file_entry(after.text) &&
                                !matches_any(after.text, suggested.skips) &&
                                !is_header(trailer_tag, layout);
    if (trailer_usable) {
      layout.trailer_tag = trailer_tag;
      suggested.trailer_example = after.text;
      suggested.trailer_line = after.line;
      break;
    }
  }
}

// Reads the whole list with the complete layout; a trailer tag that begins
// an earlier line too is dropped, and the list read again without it.
layout_check read_complete_layout(file_list& list, suggested_layout& suggested) {
  list_layout& layout = suggested.layout;
  layout_check check = read_through_mending(list, layout, suggested.header, suggested.shape,
                                            check_depth::figures, suggested.notes);
  if (!layout.trailer_tag.empty() && !check.failure &&
      (!check.trailer || check.trailer->line != suggested.trailer_line)) {
    layout.trailer_tag.clear();
    suggested.trailer_example.clear();
    check = read_through_mending(list, layout, suggested.header, suggested.shape,
                                 check_depth::figures, suggested.notes);
  }
  return check;
}

// The first lines of the first area with files (or of the first area).
void take_excerpt(file_list& list, suggested_layout& suggested) {
  const std::vector<area_check>& areas = suggested.check.areas;
  const auto first_with_files = std::find_if(
      areas.begin(), areas.end(), [](const area_check& area) { return area.has_files(); });
  const auto shown = first_with_files != areas.end() ? first_with_files : areas.begin();
  const std::int64_t end = shown + 1 != areas.end() ? (shown + 1)->entry.header_line : 0;
  suggested.excerpt_line = shown->entry.header_line;
  suggested.excerpt = read_excerpt(list, *shown, suggested.layout.files_line, end);
}

// "12, 40, 77 and 20 more": the first lines of `count` lines.
std::string line_list(const std::vector<std::int64_t>& lines, std::int64_t count) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    text += concat(i == 0 ? "" : ", ", with_commas(lines[i]));
  }
  const auto more = count - static_cast<std::int64_t>(lines.size());
  if (more > 0) text += concat(" and ", with_commas(more), " more");
  return text;
}

// The signs that the layout does not read the list as meant; the areas
// end before the line `areas_end` (the trailer's, or the one after the
// list).
std::vector<doubt> doubts_of(const suggested_layout& suggested, std::int64_t areas_end) {
  std::vector<doubt> doubts;
  for (const header_rival& rival : suggested.header.rivals) {
    if (rival.header_lines.empty()) continue;
    // Lines that recur in the areas and are skipped ("PAGE 12") are no
    // other header.
    const bool skipped = std::any_of(
        suggested.skips.begin(), suggested.skips.end(), [&](const recurring_line& line) {
          return begins_with(line.pattern, literal_pattern(rival.header_tag));
        });
    if (skipped) continue;
    std::string settings = rival.header_pattern
                               ? concat("HEADERPATTERN ", in_quotes(*rival.header_pattern))
                               : concat("HEADER ", in_quotes(rival.header_tag));
    doubts.push_back(
        {doubt_kind::other_header, rival.header_lines.front(),
         concat("another header reads ", suggested.sample_extent, " nearly as well: ", settings,
                ", NAMELINE ", rival.name_line, " makes ", with_commas(rival.areas),
                rival.areas == 1 ? " area" : " areas", " there, beginning in lines ",
                line_list(rival.header_lines, rival.areas), " (against ",
                with_commas(suggested.header.areas), " with these settings)")});
  }
  if (suggested.header.short_bare_names > 0) {
    const std::int64_t short_names = suggested.header.short_bare_names;
    const bool one = short_names == 1;
    doubts.push_back(
        {doubt_kind::short_names, suggested.header.first_short_bare_name,
         concat(
             with_commas(short_names), one ? " line stands" : " lines stand",
             " alone right above file lines in ", suggested.sample_extent,
             ", like the names of the areas, but the pattern cannot tell ", one ? "it" : "them",
             " from file lines (a name needs a character in column ",
             suggested.header.bare_names_blank, "): ", one ? "it stays a line" : "they stay lines",
             " inside the area before (", in_quotes(suggested.header.first_short_bare_name_text),
             ", line ", with_commas(suggested.header.first_short_bare_name),
             one ? std::string() : concat(", and ", with_commas(short_names - 1), " more"), ")")});
  }
  std::vector<area_figures> figures;
  const std::vector<area_check>& areas = suggested.check.areas;
  for (std::size_t k = 0; k < areas.size(); ++k) {
    const area_check& area = areas[k];
    const std::int64_t end = k + 1 < areas.size() ? areas[k + 1].entry.header_line : areas_end;
    figures.push_back({area.name, area.entry.header_line, area.entries,
                       area.has_files() ? area.entries + area.file_like_others : 0,
                       end - area.entry.header_line});
  }
  std::vector<doubt> signs = doubts_about_areas(figures);
  doubts.insert(doubts.end(), signs.begin(), signs.end());
  return doubts;
}

}  // namespace

suggestion suggest_configuration(file_list& list) {
  const list_sample sample = read_sample(list, sample_bytes_max, sample_lines_max);
  if (std::optional<std::string> why = why_sample_unusable(list, sample)) {
    return no_suggestion(*why);
  }

  const entry_shape shape = entry_shape_of(sample);
  std::vector<char> shaped(sample.lines.size());
  for (std::size_t i = 0; i < sample.lines.size(); ++i) {
    shaped[i] = looks_like_entry(sample.text(i), shape);
  }
  const column_findings columns = find_columns(sample, shaped, shape);
  if (columns.file_lines == 0 || columns.description_column == 0) {
    return no_suggestion(concat(
        "No line in ", sample_extent(sample),
        " looks like a file entry: a file name from column 1 or after a few blanks (with an "
        "extension, or in capitals with a size or date after it), then blanks and more text."));
  }
  const file_line_marks marks = mark_file_lines(sample, shaped, columns);
  // File lines whose names stand from column 1 in a field have the blank
  // after it in one column.
  list_layout name_field;
  name_field.file_name_width = columns.file_name_width;
  const std::size_t name_blank =
      shape.indent == 0 && shape.text_column == 0 && shape.frame_column == 0
          ? name_blank_column(name_field)
          : 0;
  const std::optional<header_choice> header =
      find_header(sample, marks.file_like, marks.in_block, name_blank);
  if (!header) {
    const bool one = columns.file_lines == 1;
    return no_suggestion(concat(
        with_commas(columns.file_lines), one ? " line in " : " lines in ", sample_extent(sample),
        one ? " looks like a file entry, but no line before it"
            : " look like file entries, but no line before or between them",
        " begins the areas: virlo needs a header line at the start of every area, such as a "
        "row of \"=\" or a line \"Area: name\"."));
  }

  suggested_layout suggested;
  suggested.list_name = list.path();
  suggested.sample_extent = sample_extent(sample);
  suggested.columns = columns;
  suggested.shape = shape;
  suggested.header = *header;
  suggested.layout = layout_found(*header, columns, suggested.notes);

  // The whole list once: the names, the end and the recurring lines of the
  // areas; then again with the complete layout. A name length that cuts the
  // names changes the areas (an empty line of a box names none): the list
  // is read once more with it, mended anew, before the rest is chosen.
  const std::size_t notes_before = suggested.notes.size();
  layout_check first = read_through_mending(list, suggested.layout, *header, suggested.shape,
                                            check_depth::findings, suggested.notes);
  if (std::optional<std::string> why = why_not_read_through(first, suggested.layout)) {
    return no_suggestion(*why);
  }
  choose_name_length(first, suggested);
  if (suggested.layout.name_len < whole_line_name_len) {
    suggested.notes.resize(notes_before);
    suggested.layout.files_line = header->files_line;
    suggested.layout.name_tag = header->name_tag;
    first = read_through_mending(list, suggested.layout, *header, suggested.shape,
                                 check_depth::findings, suggested.notes);
    if (std::optional<std::string> why = why_not_read_through(first, suggested.layout)) {
      return no_suggestion(*why);
    }
  }
  leave_titles_in_head(first, suggested);
  complete_layout(first, suggested);
  suggested.check = read_complete_layout(list, suggested);
  if (std::optional<std::string> why = why_not_read_through(suggested.check, suggested.layout)) {
    return no_suggestion(*why);
  }
  suggested.entry_keys = choose_entry_keys(suggested.check.terms, suggested.layout);
  if (suggested.entry_keys.sizes) suggested.layout.sizes = "yes";
  if (suggested.entry_keys.date) suggested.layout.date_format = suggested.entry_keys.date_format;
  take_excerpt(list, suggested);
  const area_check& last = suggested.check.areas.back();
  const std::int64_t areas_end =
      suggested.check.trailer
          ? suggested.check.trailer->line
          : last.entry.header_line +
                lines_to_end(list, {last.entry.header_offset, last.entry.header_line});
  suggested.doubts = doubts_of(suggested, areas_end);
  return {true, configuration_text(suggested), "", suggested.doubts};
}

}  // namespace virlo
