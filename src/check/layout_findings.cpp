/*
 * Looks for signs that the layout settings do not fit the list and names the setting that would.
 * check_area_names works on the finished area table, whereas layout_checker watches the lines go
 * by and keeps tallies for the area being read. end_area moves those tallies into the totals and
 * the per-area records; it runs when the next area starts and once more from report, without which
 * the last area would be missing. report then sorts the records by header line, since areas may be
 * read in another order than the list has them.
 */
#include "check/layout_findings.h"

#include <algorithm>
#include <map>

#include "base/text.h"
#include "model/setting_keys.h"
#include "reading/list_rules.h"
#include "suggest/doubts.h"
#include "suggest/line_shape.h"

namespace virlo {
namespace {

// An area has many lines when this many or more are terms of their own.
constexpr std::int64_t many_lines = 10;

// The frame that `name` ends in (made of marks: bytes from 128 up, box
// drawing among them, count): after its last letter or digit, the first
// mark with a blank before it, or a run of three marks or more; empty when
// the name ends in no frame.
std::string_view frame_of(std::string_view name) {
  // `tail` ends up just after the last letter or digit, or at 0 when the name has none. Marks
  // inside the name, as in "Games (old) disks", are thus not taken for a frame.
  std::size_t tail = name.size();
  while (tail > 0 && !is_alnum_byte(name[tail - 1])) --tail;
  // Starting at tail + 1 keeps name[at - 1] inside the name. In "Utilities ===", tail is 9 and the
  // blank stands there, so the frame is the "===" from position 10.
  for (std::size_t at = tail + 1; at < name.size(); ++at) {
    if (name[at - 1] == ' ' && is_mark_byte(name[at])) return name.substr(at);
  }
  const std::string_view rest = skip_leading_blanks(name.substr(tail));
  // With no blank before them, fewer than three marks may belong to the name: "C++" leaves "++"
  // and has no frame, while "Games===" has one.
  if (rest.size() >= 3 && std::all_of(rest.begin(), rest.end(), is_mark_byte)) return rest;
  return {};
}

// The text a name end would be: the frame's first character (the bytes
// from 128 up that stand together, as a character of UTF-8 does).
std::string_view first_character(std::string_view frame) {
  // The frame must not be empty, as its first byte is read unchecked; check_frames passes on only
  // those that are not.
  if (static_cast<unsigned char>(frame[0]) < 0x80) return frame.substr(0, 1);
  std::size_t end = 1;
  while (end < frame.size() && static_cast<unsigned char>(frame[end]) >= 0x80) ++end;
  return frame.substr(0, end);
}

// Groups the framed areas by the text that a name end would be, then suggests the one that serves
// the most areas. All of them go into a single note, placed at the first area of the largest
// group.
void check_frames(const area_table& areas, const std::string& list_path, findings& found) {
  std::map<std::string, std::vector<const area_entry*>> by_end;
  for (const area_entry& area : areas) {
    const std::string_view frame = frame_of(area.area_name);
    if (!frame.empty()) by_end[std::string(first_character(frame))].push_back(&area);
  }
  if (by_end.empty()) return;
  // Among groups of equal size the first in the map's order wins, so the same list gives the same
  // suggestion each time.
  const auto most = std::max_element(
      by_end.begin(), by_end.end(),
      [](const auto& a, const auto& b) { return a.second.size() < b.second.size(); });
  // `framed` covers every group, the suggestion only the largest. With five names ending in "="
  // and two in "*", the note tells of one name and 6 more, and says that the setting would end 5
  // of them.
  std::int64_t framed = 0;
  for (const auto& [end, framed_areas] : by_end)
    framed += static_cast<std::int64_t>(framed_areas.size());
  const area_entry& first = *most->second.front();
  std::string message = concat("area names end in frame characters: ", in_quotes(first.area_name),
                               " (line ", first.header_line, ")");
  if (framed > 1) message += concat(" and ", framed - 1, " more");
  message +=
      concat("; ", key_text(setting_key::name_end), most->first, " would end ",
             most->second.size() == 1 ? std::string("it") : concat(most->second.size(), " of them"),
             " before the frame");
  found.add(list_path, first.header_line, severity::note, std::move(message));
}

void check_repeated_names(const area_table& areas, const std::string& list_path, findings& found) {
  const area_entry* first = nullptr;
  const area_entry* before_first = nullptr;
  std::int64_t repeated = 0;
  // Only neighbours are compared, so the same name further apart is not reported. Three areas in a
  // row with one name count as two repeats, the first of which is quoted.
  for (std::size_t i = 1; i < areas.size(); ++i) {
    if (areas[i].area_name != areas[i - 1].area_name) continue;
    if (repeated++ == 0) {
      first = &areas[i];
      before_first = &areas[i - 1];
    }
  }
  if (first == nullptr) return;
  std::string message =
      concat("area ", in_quotes(first->area_name),
             " has the name of the area right before it (line ", before_first->header_line, ")");
  if (repeated > 1) {
    message +=
        concat(", and ", repeated - 1, repeated == 2 ? " more area does" : " more areas do", " so");
  }
  message += concat("; ", key_text(setting_key::merge_areas),
                    "yes would make each such area go on with the one before it");
  found.add(list_path, first->header_line, severity::note, std::move(message));
}

}  // namespace

void check_area_names(const area_table& areas, const list_layout& layout,
                      const std::string& list_path, findings& found) {
  // Each check proposes a setting, so it is left out when the layout has that setting already.
  if (!layout.name_end) check_frames(areas, list_path, found);
  if (!merges_areas(layout)) check_repeated_names(areas, list_path, found);
}

layout_checker::layout_checker(const list_layout& layout, const std::string& list_path)
    : layout_(layout), list_path_(list_path) {
  // The frame of the tag, when it is a run of one mark and more after it.
  const std::string& tag = layout.header_tag;
  if (layout.header_pattern || tag.empty() || !is_mark_byte(tag[0])) return;
  std::size_t run = 1;
  while (run < tag.size() && tag[run] == tag[0]) ++run;
  // A tag such as "=== Area:" gives the mark "=", a run of 3 and the rest " Area:". A tag made of
  // the mark alone is refused, since its empty rest would match whatever follows a run of marks.
  if (run < 2 || run == tag.size()) return;
  frame_ = {tag[0], run, tag.substr(run)};
}

bool layout_checker::looks_like_header(std::string_view line) const {
  // A run of 0 stands for a tag without a frame; the constructor stores only runs of 2 or more.
  if (frame_.run == 0) return false;
  std::size_t run = 0;
  while (run < line.size() && line[run] == frame_.mark) ++run;
  // A line with the tag's own run and rest begins with the tag itself, so only other lengths are
  // of interest: for "=== Area:" that is "== Area:" or "===== Area:".
  return run >= 2 && run != frame_.run && begins_with(line.substr(run), frame_.rest);
}

void layout_checker::area_started(const area_entry& area) {
  // The area before must be closed first, while name_ and header_line_ still describe it.
  end_area();
  in_area_ = true;
  name_ = area.area_name;
  header_line_ = area.header_line;
  if (areas_++ == 0) first_header_line_ = area.header_line;
}

void layout_checker::end_area() {
  // Makes a second call harmless, and the call for the first area, when there is nothing to close
  // yet.
  if (!in_area_) return;
  in_area_ = false;
  all_entries_ += entries_;
  all_others_ += others_;
  // The fourth figure, entries and file-like lines together, is how many lines look like files
  // whether or not the layout reads them so.
  areas_read_.push_back({name_, header_line_, entries_, entries_ + file_like_, lines_});
  // An area of text, such as a notice, has no file entries either: only
  // one whose lines look like file lines, most of them, is worth a word.
  if (entries_ == 0 && others_ >= many_lines && file_like_ * 2 >= others_) {
    // Half is enough: of 12 lines that are terms of their own, 6 must look like file lines.
    without_entries_.push_back({name_, header_line_, others_});
  }
  entries_ = 0;
  others_ = 0;
  lines_ = 0;
  file_like_ = 0;
}

void layout_checker::line_read(line_kind kind, std::string_view line, std::int64_t line_number,
                               std::size_t) {
  if (in_area_) ++lines_;
  if (kind == line_kind::file_entry) ++entries_;
  // Lines of kind `head` are only tested for a likeness to headers; the tallies further down are
  // for `other` alone.
  if (kind != line_kind::other && kind != line_kind::head) return;
  if (looks_like_header(line)) {
    if (header_like_.size() < lines_shown) header_like_.push_back(line_number);
    ++header_like_count_;
  }
  if (kind != line_kind::other) return;
  ++others_;
  file_like_ += looks_like_file_entry(skip_leading_blanks(line));
  // A line that a file name column further right would read as a file entry.
  const std::size_t indent = leading_blanks(line);
  // The bound also keeps `indent` a valid index of the tallies by indent. A file name column that
  // is already set leaves nothing to suggest.
  if (indent == 0 || indent > indent_max || layout_.file_name_column) return;
  // The line is tried against a copy of the layout in which only the file name column differs.
  // Columns count from 1, so two blanks mean column 3.
  list_layout indented = layout_;
  indented.file_name_column = static_cast<std::int32_t>(indent + 1);
  // The last column a file name may start in: it must lie before the blank column and not beyond
  // the widest file name.
  const auto last = std::min<std::size_t>(
      name_blank_column(layout_) - 1, static_cast<std::size_t>(widest_file_name_width(layout_)));
  if (indent + 1 > last || !is_file_entry(line, indented)) return;
  if (indented_entries_[indent]++ == 0) first_indented_entry_[indent] = line_number;
}

void layout_checker::report(findings& found) {
  end_area();
  // The document reads the areas by group: the signs name them in the
  // order of the list.
  std::sort(areas_read_.begin(), areas_read_.end(),
            [](const area_read& a, const area_read& b) { return a.header_line < b.header_line; });
  std::vector<area_figures> figures;
  for (const area_read& area : areas_read_) {
    figures.push_back({area.name, area.header_line, area.entries, area.file_lines, area.lines});
  }
  for (doubt& sign : doubts_about_areas(figures)) {
    found.add(list_path_, sign.line, severity::warning, std::move(sign.message));
  }
  bool entries_missing = false;
  // When the whole list has no file entry, one warning stands for all areas; otherwise the areas
  // with many file-like lines are listed in one.
  if (areas_ > 0 && all_entries_ == 0 && all_others_ > 0) {
    entries_missing = true;
    found.add(list_path_, first_header_line_, severity::warning,
              concat("no line of the list is read as a file entry: the ", all_others_,
                     all_others_ == 1 ? " line" : " lines",
                     " of its areas become terms of their own (a file entry has its file name "
                     "from column ",
                     file_name_column(layout_), ", a blank in column ", name_blank_column(layout_),
                     " and one in column ", layout_.description_column - 1, ")"));
  } else if (!without_entries_.empty()) {
    entries_missing = true;
    // The document reads the areas by group: they are shown in the order of the list.
    std::sort(without_entries_.begin(), without_entries_.end(),
              [](const area_without_entries& a, const area_without_entries& b) {
                return a.header_line < b.header_line;
              });
    const std::size_t count = without_entries_.size();
    std::string listed;
    for (std::size_t i = 0; i < std::min(count, lines_shown); ++i) {
      const area_without_entries& area = without_entries_[i];
      listed += concat(i == 0 ? "" : ", ", in_quotes(area.name), " (line ", area.header_line, ", ",
                       area.lines, " lines)");
    }
    if (count > lines_shown) listed += concat(" and ", count - lines_shown, " more");
    found.add(list_path_, without_entries_.front().header_line, severity::warning,
              concat(count, count == 1 ? " area" : " areas", " of ", many_lines, " lines or more ",
                     count == 1 ? "has" : "have", " no file entry: ", listed));
  }
  if (entries_missing) {
    // 0 means that no indent was found: line_read leaves before it counts a line without leading
    // blanks. On a tie the smaller indent stays, as a later one must have more lines to replace
    // it.
    std::size_t best = 0;
    for (std::size_t indent = 1; indent <= indent_max; ++indent) {
      if (indented_entries_[indent] > indented_entries_[best]) best = indent;
    }
    // One line alone could fit by chance, so the column is suggested from two lines on, and only
    // after one of the warnings above.
    if (best > 0 && indented_entries_[best] >= 2) {
      found.add(list_path_, first_indented_entry_[best], severity::note,
                concat(key_text(setting_key::file_name_column), best + 1, " would read ",
                       indented_entries_[best], " lines that begin with ", best,
                       best == 1 ? " blank" : " blanks", " as file entries (first in line ",
                       first_indented_entry_[best], ")"));
    }
  }
  // A count above zero implies that the tag has a frame, so its mark and rest can be used here.
  // The pattern puts a star in place of the run's length and another after the rest, for the name.
  if (header_like_count_ > 0) {
    found.add(
        list_path_, header_like_.front(), severity::note,
        concat(header_like_count_ == 1 ? "a line looks" : "lines look",
               " like area headers but do not begin with ", in_quotes(layout_.header_tag), ": ",
               line_numbers(header_like_, header_like_count_), "; ",
               key_text(setting_key::header_pattern), literal_pattern(std::string(1, frame_.mark)),
               "*", literal_pattern(frame_.rest), "* in place of ", key_name(setting_key::header),
               " would take ", header_like_count_ == 1 ? "it" : "them", " as headers too"));
  }
}

}  // namespace virlo
