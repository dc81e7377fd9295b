/*
 * Turns a finished `suggested_layout` into the text of a configuration: comment paragraphs that
 * give the reason for each value, with the key lines themselves between them. `configuration_text`
 * passes one `text_writer` through the part writers, which only read the suggestion and append, so
 * the order of the calls is the order of the text. The values come from `layout`, while the
 * figures in the reasons come from what the search for columns and the trial reading counted.
 * Quoted list text carries a marker byte for its blanks, which the writer turns back when a line
 * is written. The groups stand last, because the bare lines after their key are names.
 */
#include "suggest/configuration_text.h"

#include <algorithm>
#include <set>
#include <string_view>

#include "base/text.h"
#include "model/setting_keys.h"
#include "reading/list_rules.h"
#include "suggest/line_shape.h"

namespace virlo {
namespace {

// Comment lines are wrapped at this width; the reader takes lines of at
// most 254 characters, and the longest line written stays far below.
constexpr std::size_t comment_width = 76;
// The limit handed to `quoted`. A quotation is a single word to the wrapping, so this also bounds
// how far it can push a comment line past `comment_width`.
constexpr std::size_t quote_max = 70;
// Limits both the list lines and the ruler over them, so neither runs past the other's end. With
// the leading "; " such a line has at most 202 characters, below the 254 the reader takes.
constexpr std::size_t excerpt_width_max = 200;
// Areas without files are named up to this number; a further one is replaced by "- and more".
constexpr std::size_t areas_listed_max = 6;
constexpr std::string_view group_name = "All areas";

// Keeps blanks inside a quotation together when comments are wrapped.
constexpr char joined_blank = '\x01';

// `text` for a comment: bytes that a configuration cannot hold become "?",
// a TAB becomes "<TAB>", and a long text is cut.
std::string quote(std::string_view text) {
  // The result holds `joined_blank` in place of blanks, so it has to leave through
  // `text_writer::raw`, directly or by way of `comment`; anywhere else the marker byte would stay
  // in the text.
  return quoted(
      text,
      [](char c, std::string& out) {
        if (c == ' ') {
          out += joined_blank;
        } else if (c == '\t') {
          // Five characters for one byte, so a quotation does not keep the columns of the list;
          // `as_shown` is the one to use where columns matter.
          out += "<TAB>";
        } else {
          out += fits_configuration(c) ? c : '?';
        }
      },
      quote_max);
}

// A line of the list as shown under the ruler: one character per column,
// as virlo counts them (a TAB is one column, shown as "~").
std::string as_shown(std::string_view line) {
  // Exactly one byte is put out for each byte taken, so the n-th character stands under column n
  // of the ruler. Blanks stay plain blanks here, because these lines are never wrapped.
  std::string shown;
  for (char c : line.substr(0, excerpt_width_max)) {
    shown += c == '\t' ? '~' : fits_configuration(c) ? c : '?';
  }
  return shown;
}

// Only a count of exactly 1 takes the first form, so 0 gives "0 areas". The verb can be part of
// the forms, as in "more line is" and "more lines are".
std::string plural(std::int64_t count, std::string_view one, std::string_view many) {
  return concat(with_commas(count), " ", count == 1 ? one : many);
}

// Collects the configuration line by line. Every line ends up in `raw`, the one place that turns
// `joined_blank` back into a blank and ends the line, so the other methods need not care about
// either.
class text_writer {
 public:
  // A paragraph of comment lines, wrapped.
  void comment(std::string_view paragraph) {
    // The line holds its ";" from the start, so a size above 1 means that it has at least one
    // word. Both tests below rely on that.
    std::string line(1, ';');
    std::size_t start = 0;
    while (start < paragraph.size()) {
      std::size_t end = paragraph.find(' ', start);
      if (end == std::string_view::npos) end = paragraph.size();
      const std::string_view word = paragraph.substr(start, end - start);
      start = end + 1;
      // Two blanks in a row, or one at either end of the paragraph, give an empty word. Skipping
      // it makes runs of blanks shrink to one, which is why the ruler, the excerpt and the
      // settings do not go through here.
      if (word.empty()) continue;
      // The width counts the ";" and the blank before the word: a line of 70 takes a word of 5 (76
      // in all), but a word of 6 begins the next line. The first word is taken whatever its
      // length, so a long quotation gets a line of its own instead of leaving an empty ";" line
      // before it.
      if (line.size() > 1 && line.size() + 1 + word.size() > comment_width) {
        raw(line);
        line.resize(1);
      }
      line += ' ';
      line += word;
    }
    // Writes the last, partly filled line. An empty paragraph has none and leaves no trace in the
    // text.
    if (line.size() > 1) raw(line);
  }
  void blank_comment() { raw(";"); }
  // Nothing is put between key and value here, so the text from `key_text` has to bring its own
  // separator. The value is not wrapped and keeps its blanks.
  void setting(setting_key key, std::string_view value) { raw(concat(key_text(key), value)); }
  void setting(setting_key key, std::int64_t value) { raw(concat(key_text(key), value)); }
  void raw(std::string_view line) {
    for (char c : line) text_ += c == joined_blank ? ' ' : c;
    text_ += '\n';
  }
  // Moves the text out, so this is the last call on a writer; what the writer holds afterwards is
  // unspecified.
  std::string take() { return std::move(text_); }

 private:
  std::string text_;
};

// Gives the reason in all three cases, also when there is no tag. The caller writes the NAMETAG
// key itself only for a tag that is not empty.
std::string name_tag_reason(const suggested_layout& s) {
  const list_layout& layout = s.layout;
  if (layout.name_tag.empty()) {
    return "No NAMETAG: the name begins in column 1 of its line; blanks before it are "
           "dropped.";
  }
  // `tag_kind` describes the tag found along with the header. It says something about the layout's
  // tag only while the two are the same, so both are compared before the area number is mentioned.
  if (layout.name_tag == s.header.name_tag && s.header.tag_kind == name_tag_kind::number) {
    return concat("NAMETAG: the name follows the first ", quote(layout.name_tag),
                  " of its line, the one after the area number.");
  }
  return concat("NAMETAG: the name follows ", quote(layout.name_tag),
                ", the text that every name line begins with.");
}

// Explains NAMELEN according to the rule that chose it. The first two rules describe a field of
// fixed width and return from the switch; the rounded length goes on to the sentences below it.
std::string name_length_reason(const suggested_layout& s) {
  const name_length_choice& choice = s.name_length;
  // Where names are counted from.
  const std::string from =
      s.layout.name_tag.empty() ? "from the start of the name line" : "after the name tag";
  switch (choice.rule) {
    case name_length_rule::closed:
      return concat("NAMELEN: in ", with_commas(choice.agreeing), " of ", with_commas(choice.lines),
                    " name lines of areas with files the name stands in a field of ", choice.length,
                    " characters ", from, ", closed by ", quote(choice.closing), ". NAMELEN ",
                    choice.length,
                    " takes the name without it, and cuts the texts of boxes that begin like a "
                    "header in the same place.");
    case name_length_rule::field:
      return concat("NAMELEN: in ", with_commas(choice.agreeing), " of ", with_commas(choice.lines),
                    " name lines of areas with files the name stands in a field of ", choice.length,
                    " characters ", from, ", padded with blanks. NAMELEN ", choice.length,
                    " takes that field; text after it is not part of the name.");
    case name_length_rule::rounded:
      break;
  }
  // Only whether this is 0 matters here: it selects the sentence. The length shown is `longest` in
  // both.
  if (choice.longest_word_without_files != 0) {
    return concat("NAMELEN: the longest name ends ", choice.longest, " characters ", from,
                  " (blanks before the name count): a name of one word, of an area whose lines "
                  "look like no file lines; NAMELEN rounds that up to ",
                  choice.length, ". Longer texts in lines that begin like a header are cut there.");
  }
  return concat("NAMELEN: the longest name of an area with files ends ", choice.longest,
                " characters ", from, " (blanks before the name count); NAMELEN rounds that up to ",
                choice.length, ". Longer texts in lines that begin like a header are cut there.");
}

// Counts the areas that bear out FILESLINE, for the figure given beside that key.
std::int64_t areas_starting_files_at(const suggested_layout& s) {
  std::int64_t count = 0;
  for (const area_check& area : s.check.areas) {
    count += area.first_file_line != 0 &&
             area.first_file_line - area.entry.header_line + 1 == s.layout.files_line;
  }
  return count;
}

// Writes nothing at all without doubts, not even the separating ";" line. The messages come
// without a full stop, since one is added here.
void write_doubts(const suggested_layout& s, text_writer& out) {
  if (s.doubts.empty()) return;
  out.blank_comment();
  out.comment(
      "DOUBTS: these settings may not read the list as it is meant; look at the list where "
      "these lines are before you use them:");
  for (const doubt& sign : s.doubts) {
    out.comment(concat("- line ", with_commas(sign.line), ": ", sign.message, "."));
  }
}

// Writes the keys that find an area and its name, each after its reason: the header, NAMELINE,
// NAMETAG, NAMELEN, the trailer and FILESLINE. It needs `header_pattern` to be set whenever
// `header_tag` is empty or there are titles, as it is dereferenced then without a test.
void write_header_part(const suggested_layout& s, text_writer& out) {
  const layout_check& check = s.check;
  const list_layout& layout = s.layout;
  const std::int64_t with_files = check.areas_with_files();
  const std::int64_t areas = static_cast<std::int64_t>(check.areas.size());

  // The two special shapes come before the test of the tag, which could not tell them from centred
  // names. The key written further down depends on `header_tag` alone, so these shapes must come
  // with an empty tag for the text to match its key.
  std::string header =
      s.header.bare_names_blank != 0
          ? concat(
                "HEADERPATTERN: every area begins with its name on a line of its own, right "
                "above its first file; a name is told from a file line by what stands in "
                "column ",
                s.header.bare_names_blank,
                ", where every file line has the blank after its name (names too short to "
                "reach it are not). Other lines of that shape (lines that come back, such as "
                "status lines, and lines before the first name or after the last) are left "
                "out by a character that no name has in the same column")
      : s.header.rules_of_two_marks
          ? std::string(
                "HEADERPATTERN: every area begins with a rule, of one mark in some "
                "parts of the list and of another in others")
      : layout.header_tag.empty()
          ? std::string(
                "HEADERPATTERN: every area begins with a line that begins with blanks, "
                "as many as centre its name, and no other line does")
          : concat("HEADER: every area begins with a line that begins with ",
                   quote(layout.header_tag));
  if (const std::size_t blanks = leading_blanks(layout.header_tag); blanks > 0) {
    header += concat(" (its ", blanks, " leading blanks count)");
  }
  // Begins with the full stop of the sentence left open above, so that the remark about leading
  // blanks can still be put before it.
  header += concat(
      ". Of the lines between blocks of file lines, it begins those whose areas "
      "hold the most file lines: ",
      with_commas(s.header.covered), " of ", with_commas(s.header.file_lines), " in ",
      s.sample_extent, ". virlo finds ", plural(areas, "area", "areas"), " with it, ",
      with_commas(with_files), " with files.");
  if (s.header.swallowing_areas > 0) {
    header += concat(" A header that reads the file lines alike makes ",
                     plural(s.header.swallowing_areas, "area", "areas"),
                     ", one of which holds most lines of the list; this one divides that area.");
  }
  if (check.empty_names > 0) {
    header += concat(" ", plural(check.empty_names, "more such line gives", "more such lines give"),
                     " an empty name and begin", check.empty_names == 1 ? "s" : "",
                     " no area (virlo warns about them).");
  }
  out.comment(header);
  // The noun and verb follow the number of areas without files, not of all areas: 12 areas, 10 of
  // them with files, give "These 2 areas have".
  if (with_files < areas) {
    out.comment(concat(
        areas - with_files == 1 ? "This " : "These ",
        plural(areas - with_files, "area has", "areas have"),
        " no file lines (boxes or totals that begin like a header are taken for areas too):"));
    std::size_t listed = 0;
    for (const area_check& area : check.areas) {
      if (area.has_files()) continue;
      // Areas with files are skipped before this counts. Six areas are listed in full without a
      // further line; the seventh writes "- and more" and ends the loop.
      if (listed++ == areas_listed_max) {
        out.comment("- and more");
        break;
      }
      out.comment(concat("- line ", with_commas(area.entry.header_line), ": ", quote(area.name)));
    }
  }
  if (!s.titles.empty()) {
    std::string titles;
    for (const area_check& title : s.titles) {
      titles += concat(titles.empty() ? "" : ", ", "line ", with_commas(title.entry.header_line),
                       " ", quote(title.name));
    }
    // The pattern is taken to be `centred_names_pattern`, two characters "[!", and then the rest,
    // which `ends` keeps with its closing bracket. That is why a size of 2 still means one
    // character below. A shorter pattern would make `substr` throw.
    const std::string_view ends =
        std::string_view(*layout.header_pattern).substr(centred_names_pattern.size() + 2);
    out.comment(concat("The ", quote(concat("[!", ends)), " at its end leaves ", titles,
                       ", centred like the names before the first area with files, in the head "
                       "of the list: no later header line ends in ",
                       ends.size() > 2 ? "these characters." : "that character."));
  }
  // One of the two keys is always written. With a tag, a pattern may still follow below as a
  // second key that narrows it.
  if (layout.header_tag.empty()) {
    out.setting(setting_key::header_pattern, *layout.header_pattern);
  } else {
    out.setting(setting_key::header, layout.header_tag);
  }
  if (layout.header_pattern && !layout.header_tag.empty()) {
    // The pattern is the tag in its pattern form, then the blanks, then one more character. A
    // pattern of 9 with a literal part of 5 leaves 9 - 1 - 5 = 3 blanks. The length of
    // `literal_pattern` is used because the tag's own length need not be the same. The numbers are
    // unsigned, so any other build of pattern would give a huge count.
    const std::size_t blanks =
        layout.header_pattern->size() - 1 - literal_pattern(layout.header_tag).size();
    out.comment(concat("HEADERPATTERN: the header lines have ", plural(blanks, "blank", "blanks"),
                       " or more after ", quote(layout.header_tag),
                       ", where other lines that begin with it have fewer. A value cannot end "
                       "in blanks, so they stand in a pattern."));
    out.setting(setting_key::header_pattern, *layout.header_pattern);
  }

  out.comment(layout.name_line == 1
                  ? std::string("NAMELINE: the name stands in the header line itself.")
                  : concat("NAMELINE: the name stands in line ", layout.name_line,
                           " of the area; the header line is line 1."));
  out.setting(setting_key::name_line, layout.name_line);
  out.comment(name_tag_reason(s));
  // The reason above is written either way; without a tag there is no value to set, and the key is
  // left out.
  if (!layout.name_tag.empty()) out.setting(setting_key::name_tag, layout.name_tag);
  out.comment(name_length_reason(s));
  out.setting(setting_key::name_len, layout.name_len);

  if (!layout.trailer_tag.empty()) {
    out.comment(concat("TRAILER: after the last file of the last area, line ",
                       with_commas(s.trailer_line),
                       " begins the closing part of the list: ", quote(s.trailer_example),
                       ". virlo meets no line before it that begins with this tag."));
    out.setting(setting_key::trailer, layout.trailer_tag);
  } else {
    out.comment(
        "No TRAILER: nothing after the last area's files could be told apart as the closing "
        "part of the list.");
  }

  // The share of areas that FILESLINE fits. When it is not all of those with files, the sentence
  // adds that the others have intro lines first.
  const std::int64_t starting = areas_starting_files_at(s);
  out.comment(concat("FILESLINE: the first file of an area stands in its line ", layout.files_line,
                     " in ", with_commas(starting), " of ", with_commas(with_files),
                     " areas with files",
                     starting < with_files ? " (the others have intro lines first)" : "",
                     ". The lines above it are passed over when areas are looked for."));
  out.setting(setting_key::files_line, layout.files_line);
}

// Writes the keys that divide a file entry into its parts, then the lines to skip. Each value is
// taken from `layout`; `columns` gives the evidence from the sample, and `check` what a reading
// with these settings found.
void write_column_part(const suggested_layout& s, text_writer& out) {
  const column_findings& columns = s.columns;
  const list_layout& layout = s.layout;
  const layout_check& check = s.check;
  if (s.shape.text_column != 0) {
    out.comment(concat(
        "The file lines have plain names (words without an extension or a size "
        "after them, as in catalogues of programs), padded with blanks so that "
        "their text begins in column ",
        s.shape.text_column, "; ", plural(columns.file_lines, "line looks", "lines look"), " so."));
  }
  // Has to be tested before the drift. `find_columns` looks for a drift first and may then still
  // move the description column to the first field, so `drifting_from` can be set here although
  // the column no longer has to do with it.
  if (columns.descriptions_below) {
    out.comment(
        concat("DESCRIPTIONCOLUMN: most file lines have their description on the line "
               "below; column ",
               layout.description_column,
               ", where the first field after the file name begins, makes the facts on "
               "the file line the start of the description."));
  } else if (columns.drifting_from != 0) {
    // The figures belong to `drifting_from`, where most descriptions begin, and not to the column
    // taken, which is one further left: with a drift from column 34 the key says 33, while
    // `at_column` and `reaching` were counted at 34.
    out.comment(
        concat("DESCRIPTIONCOLUMN: descriptions begin in column ", columns.drifting_from,
               ": a word begins there in ", with_commas(columns.at_column), " of ",
               with_commas(columns.reaching), " file lines that reach that column",
               columns.tab_lines > 0 ? " (TABs expanded to stops every 8 columns)" : "",
               ". The field before them drifts: in ",
               plural(columns.drifting_lines, "more file line", "more file lines"),
               " the description begins a column early, and a file entry needs a blank before "
               "the description column. Column ",
               layout.description_column, " reads those lines too",
               columns.drifting_lost == 0
                   ? std::string(".")
                   : concat(", and ", plural(columns.drifting_lost, "line", "lines"),
                            " with a mark right before the descriptions no more.")));
  } else {
    out.comment(
        concat("DESCRIPTIONCOLUMN: descriptions begin in column ", layout.description_column,
               ": a word begins there in ", with_commas(columns.at_column), " of ",
               with_commas(columns.reaching), " file lines that reach that column",
               columns.tab_lines > 0 ? " (TABs expanded to stops every 8 columns)" : "", "."));
  }
  out.comment(concat("With it virlo reads ", plural(check.entries, "file entry", "file entries"),
                     "; ", with_commas(check.descriptions), " of them have a description, ",
                     with_commas(check.descriptions_at_column), " beginning right in column ",
                     layout.description_column, "."));
  out.setting(setting_key::description_column, layout.description_column);

  if (layout.file_name_column) {
    // Columns count from 1, so names in column 4 have 3 blanks before them.
    const std::int32_t blanks = *layout.file_name_column - 1;
    out.comment(
        concat("FILENAMECOLUMN: the file lines are indented: ", with_commas(columns.file_lines),
               " lines begin with ", plural(blanks, "blank", "blanks"),
               " and then a file name, in column ", *layout.file_name_column, "."));
    out.setting(setting_key::file_name_column, *layout.file_name_column);
  }
  // The cases of FILENAMEWIDTH. `file_name_width` is tested in each, because `narrow_name_field`
  // can be set by a search that then took no field. A framed table comes first: its field follows
  // from the frame, and the counts of long names used further down are not made for it.
  if (layout.file_name_width && columns.frame_column != 0) {
    out.comment(
        concat("FILENAMEWIDTH: the file names stand in the first column of a "
               "box-drawn table, between two frames; the field takes them with their "
               "frames, columns 1 to ",
               *layout.file_name_width, ", so that the blank after it is in column ",
               *layout.file_name_width + 1,
               ". The name keeps its frame and the blanks "
               "inside it. With it ",
               plural(columns.entries_gained, "more line is", "more lines are"),
               " read as file entries."));
    out.setting(setting_key::file_name_width, *layout.file_name_width);
  } else if (layout.file_name_width && columns.narrow_name_field) {
    // A field before the usual 12 may lose up to one entry for fifty it gains: with 120 gained, 2
    // may be lost. So the loss is reported here and not ruled out.
    out.comment(concat(
        "FILENAMEWIDTH: descriptions begin in column ", layout.description_column,
        ", before the end of the usual name field of 12; the names, at most ",
        *layout.file_name_width, " characters long, take a field of ", *layout.file_name_width,
        ". With it ", plural(columns.entries_gained, "more line is", "more lines are"),
        " read as file entries",
        columns.entries_lost == 0 ? std::string(", and none less.")
                                  : concat(", and ", with_commas(columns.entries_lost),
                                           " less (text whose blanks happen to fall in the usual "
                                           "columns).")));
    out.setting(setting_key::file_name_width, *layout.file_name_width);
  } else if (layout.file_name_width && columns.narrower_field) {
    // The field the names need was given up for one of two reasons. `entries_lost` is only
    // measured when that field leaves room before the descriptions, so the widths are compared
    // first to choose the reason.
    out.comment(concat(
        "FILENAMEWIDTH: ", plural(columns.wide_names, "file name runs", "file names run"),
        " into column 13. A field for nearly all of them (", columns.widest_name_needed, ") would ",
        columns.widest_name_needed > widest_file_name_width(layout)
            ? std::string("leave no room before the description column")
            : concat("lose ", plural(columns.entries_lost, "other entry", "other entries")),
        "; of the narrower fields, ", *layout.file_name_width,
        " reads the most: ", plural(columns.narrower_gained, "more line is", "more lines are"),
        " read as file entries, ",
        columns.narrower_lost == 0
            ? std::string("and none less")
            : concat("and ", with_commas(columns.narrower_lost),
                     " less (text whose blanks happen to fall in the usual columns)"),
        ". Lines with longer names stay lines of their own."));
    out.setting(setting_key::file_name_width, *layout.file_name_width);
  } else if (layout.file_name_width) {
    // "None less" can be fixed text: for a field wider than 12 that holds the names,
    // `find_columns` accepts no lost entry.
    out.comment(
        concat("FILENAMEWIDTH: ", plural(columns.wide_names, "file name runs", "file names run"),
               " into column 13; the names take a field of ", *layout.file_name_width,
               " characters, so the blank after them is in column ", *layout.file_name_width + 1,
               ". With it ", plural(columns.entries_gained, "more line is", "more lines are"),
               " read as file entries, and none less."));
    out.setting(setting_key::file_name_width, *layout.file_name_width);
  }
  if (layout.continuation_indent) {
    // The figures in `columns` explain the value only if it is the one found there. When the
    // layout has another, the reader is sent to `s.notes`, which `write_warnings` prints after
    // this part.
    if (columns.continuation_indent == layout.continuation_indent) {
      out.comment(
          concat("CONTINUATIONINDENT: of ", with_commas(columns.indented_lines),
                 " indented lines right after file lines, ", with_commas(columns.short_indented),
                 " begin with ", *layout.continuation_indent, " blanks, fewer than the ",
                 classic_continuation_prefix(layout.description_column),
                 " a continuation line needs without this key. With it they continue descriptions "
                 "(text from column ",
                 *layout.continuation_indent + 1, "); virlo reads ",
                 plural(check.continuations, "continuation line", "continuation lines"), "."));
    } else {
      out.comment(concat("CONTINUATIONINDENT: see the notes below; virlo reads ",
                         plural(check.continuations, "continuation line", "continuation lines"),
                         "."));
    }
    out.setting(setting_key::continuation_indent, *layout.continuation_indent);
  } else {
    out.comment(concat("Continuation lines begin with ", continuation_prefix(layout),
                       " blanks or more; virlo reads ",
                       plural(check.continuations, "continuation line", "continuation lines"),
                       "."));
  }
  // Each skipped shape is explained by one of two signs: it stands in at least nine tenths of the
  // areas with files, or it comes back at an interval. With 20 such areas, 18 are enough (180 >=
  // 180), while 17 give the sentence about the interval.
  for (const recurring_line& line : s.skips) {
    const std::string where =
        line.areas * 10 >= check.areas_with_files() * 9
            ? concat("stand in ", with_commas(line.areas), " of ",
                     with_commas(check.areas_with_files()), " areas with files")
            : concat("come back every ", line.interval, " lines (", with_commas(line.count),
                     " times), as the page lines of a printed list do");
    out.comment(concat("SKIP: ", quote(trim_right(line.example)), " (line ", with_commas(line.line),
                       ") and lines that differ from it only in numbers ", where,
                       "; they are left out of the document."));
    out.setting(setting_key::skip, line.pattern);
  }
}

// SIZES and DATEFORMAT: how many entries carry a size and a date.
void write_entry_keys(const suggested_layout& s, text_writer& out) {
  // Without entries there is nothing to measure, and the part stays empty. Otherwise each key has
  // three outcomes: written with its figures, left out with the reason, or, when nothing of the
  // kind was seen, not mentioned.
  const entry_keys_choice& keys = s.entry_keys;
  if (keys.entries == 0) return;
  // A phrase shared by the sentences below. "Looked at" is added when the keys were judged by a
  // different number of entries than the reading gave, so that the two figures do not seem to
  // contradict each other.
  const std::string of = concat(" of ", plural(keys.entries, "file entry", "file entries"),
                                keys.entries == static_cast<std::int64_t>(s.check.entries)
                                    ? std::string()
                                    : std::string(" looked at"));
  // Only worth saying when a key is written, since the sentence speaks of the keys below it.
  if (keys.with_numbers < keys.entries && (keys.sizes || keys.date)) {
    out.comment(
        concat(plural(keys.entries - keys.with_numbers, "file entry has", "file entries have"),
               " no number after the file name (nothing where a size or date would "
               "stand): the keys below are taken for the other ",
               with_commas(keys.with_numbers),
               ", and the checker warns about those "
               "without a size or date."));
  }
  if (keys.sizes) {
    out.comment(concat("SIZES: ", with_commas(keys.with_size), of,
                       " have a size in their term (the first number after the file name). "
                       "virlo reads it for the web page, the catalogue and the checker; the "
                       "IPF document stays as it is."));
    out.setting(setting_key::sizes, "yes");
  } else if (keys.with_size > 0) {
    out.comment(concat("No SIZES: only ", with_commas(keys.with_size), of,
                       " have a number after the file name."));
  }
  // A format alone does not mean that the key is used: `date_format` holds the form that was seen,
  // and `date` whether it is taken. Without a form, both sentences below would have nothing to
  // name.
  if (!keys.date_format) return;
  if (keys.date) {
    std::string reason = concat("DATEFORMAT: ", with_commas(keys.with_date), of,
                                " have a date in the form ", *keys.date_format, ".");
    if (keys.day_month_unsure) {
      reason +=
          " No date has a day above 12, so day and month cannot be told apart: the month is "
          "taken to come first; swap %m and %d if the list means the day first.";
    }
    out.comment(reason);
    out.setting(setting_key::date_format, *keys.date_format);
  } else {
    out.comment(concat("No DATEFORMAT: only ", with_commas(keys.with_date), of,
                       " have a date in the form ", *keys.date_format, "."));
  }
}

void write_warnings(const suggested_layout& s, text_writer& out) {
  const column_findings& columns = s.columns;
  const layout_check& check = s.check;
  // The warnings are gathered before anything is written, so that the heading appears only when at
  // least one follows it.
  std::vector<std::string> warnings;
  if (columns.tab_lines > 0) {
    warnings.push_back(concat(
        with_commas(columns.tab_lines), " of ", with_commas(columns.file_lines),
        " file lines (in the lines looked at first) separate their parts with TABs. virlo does not "
        "expand TABs: to it a TAB is one column. So with these settings it reads only ",
        plural(check.entries, "file entry", "file entries"),
        "; the other file lines become lines of their own. Replace the TABs by blanks (for "
        "example with expand) and suggest again for a layout that reads them."));
  }
  // The counterpart of the FILENAMEWIDTH cases in `write_column_part`: names that reach column 13
  // are explained there when a field was taken, and warned about here when none was.
  if (columns.wide_names > 0 && !s.layout.file_name_width) {
    warnings.push_back(concat(
        plural(columns.wide_names, "file name runs", "file names run"),
        " into column 13, where a file entry needs a blank; such lines are not read as file "
        "entries. A name field of ",
        columns.widest_name_needed, " (FILENAMEWIDTH) would ",
        columns.widest_name_needed > widest_file_name_width(s.layout)
            ? std::string("not leave room before the description column.")
            : concat("lose ", plural(columns.entries_lost, "other entry", "other entries"), ".")));
  }
  // Left out when file lines have TABs, because the warning about TABs already says that such
  // lines become lines of their own.
  if (check.file_like_others > 0 && columns.tab_lines == 0) {
    const bool one = check.file_like_others == 1;
    warnings.push_back(concat(with_commas(check.file_like_others),
                              one ? " line looks like a file entry but is not read as one"
                                  : " lines look like file entries but are not read as such",
                              one ? ", in line " : ", the first in line ",
                              with_commas(check.first_file_like_other), ": ",
                              quote(check.first_file_like_other_text),
                              one ? ". It becomes a line of its own in the document."
                                  : ". They become lines of their own in the document."));
  }
  if (check.unlike_entries > 0) {
    const bool one = check.unlike_entries == 1;
    // The column before the description must be blank, so the term ends two columns before it:
    // with descriptions from column 33, column 32 is the blank and the term reaches to 31.
    warnings.push_back(concat(with_commas(check.unlike_entries),
                              one ? " line is read as a file entry but does not look like one"
                                  : " lines are read as file entries but do not look like them",
                              one ? ", in line " : ", the first in line ",
                              with_commas(check.first_unlike_entry), ": ",
                              quote(check.first_unlike_entry_text),
                              ". Each becomes a file entry of its own: its text up to column ",
                              s.layout.description_column - 2, " is the term."));
  }
  if (check.head_file_lines > 0) {
    const bool one = check.head_file_lines == 1;
    warnings.push_back(concat(with_commas(check.head_file_lines),
                              one ? " line of the head, before the first area, looks like a "
                                    "file entry"
                                  : " lines of the head, before the first area, look like "
                                    "file entries",
                              "; the head is copied as it is."));
  }
  // Notes that came with the suggestion go last, in their order, and get the same "- " as the
  // warnings made here.
  warnings.insert(warnings.end(), s.notes.begin(), s.notes.end());
  if (warnings.empty()) return;
  out.blank_comment();
  out.comment("Look at these:");
  for (const std::string& warning : warnings) out.comment(concat("- ", warning));
}

// A ruler over the excerpt, and under it marks at the columns that decide
// what a file entry is.
void write_excerpt(const suggested_layout& s, text_writer& out) {
  if (s.excerpt.empty()) return;
  const list_layout& layout = s.layout;
  // The ruler reaches at least 10 columns past the description column, and further if a shown line
  // is longer. `as_shown` gives one character per column, so its size is a width in columns.
  std::size_t width = static_cast<std::size_t>(layout.description_column) + 10;
  for (const std::string& line : s.excerpt) width = std::max(width, as_shown(line).size());
  width = std::min(width, excerpt_width_max);
  out.blank_comment();
  out.comment(concat("The first area with files as read, from line ", with_commas(s.excerpt_line),
                     " of the list, with a column ruler (a TAB shows as ~, one column as virlo "
                     "counts it):"));
  std::string tens = "; ";
  std::string ones = "; ";
  for (std::size_t column = 1; column <= width; ++column) {
    // The tens digit stands only over the columns that end in 0, and its last digit is kept:
    // column 120 shows 2, and column 100 shows 0.
    tens += column % 10 == 0 ? static_cast<char>('0' + column / 10 % 10) : ' ';
    ones += static_cast<char>('0' + column % 10);
  }
  // These lines are written with `raw`, because the wrapping in `comment` would shrink the blanks
  // that keep the columns in place.
  out.raw(trim_right(tens));
  out.raw(ones);
  for (const std::string& line : s.excerpt) out.raw(concat("; ", as_shown(line)));

  // The marks below the excerpt reach past the description column; beyond
  // this one they would not fit a line of the configuration.
  constexpr std::size_t marked_column_max = 180;
  if (static_cast<std::size_t>(layout.description_column) > marked_column_max) return;
  struct mark {
    std::size_t column;
    std::string meaning;
  };
  const std::size_t name_blank = name_blank_column(layout);
  const auto description = static_cast<std::size_t>(layout.description_column);
  std::vector<mark> marks = {{1, "not a blank"}, {name_blank, "a blank"}};
  // When the descriptions follow the name field directly, the blank after the name is also the one
  // before the description (13 for a description in column 14), and one mark serves for both.
  if (description - 1 != name_blank) marks.push_back({description - 1, "a blank"});
  marks.push_back({description, "the description begins"});
  // Sorted first because `std::unique` only drops equal neighbours, and because the drawing below
  // takes the marks from left to right.
  std::sort(marks.begin(), marks.end(),
            [](const mark& a, const mark& b) { return a.column < b.column; });
  marks.erase(std::unique(marks.begin(), marks.end(),
                          [](const mark& a, const mark& b) { return a.column == b.column; }),
              marks.end());
  // Two columns past the last mark, so that even the rightmost one has dashes after it. Columns
  // count from 1 and the characters of the string from 0, hence the `column - 1` below.
  const std::size_t end = marks.back().column + 2;
  std::string carets(end, ' ');
  for (const mark& m : marks) carets[m.column - 1] = '^';
  out.raw(concat("; ", trim_right(carets)));
  // Explains the marks from right to left, so that no line crosses one still to come: "|" carries
  // on each mark further left, "+" is the mark itself, and dashes lead to the text. With marks in
  // 1, 13, 32 and 33, `end` is 35, and the line for 32 has "|" in 1 and 13, "+" in 32 and dashes
  // in 33 to 35. All the texts thus begin in the same column.
  for (std::size_t k = marks.size(); k-- > 0;) {
    std::string line(end, ' ');
    for (std::size_t j = 0; j < k; ++j) line[marks[j].column - 1] = '|';
    line[marks[k].column - 1] = '+';
    for (std::size_t c = marks[k].column; c < end; ++c) line[c] = '-';
    out.raw(concat("; ", line, " column ", marks[k].column, ": ", marks[k].meaning));
  }
}

void write_groups(const suggested_layout& s, text_writer& out) {
  out.raw(groups_key);
  out.comment(
      "Every area found, in the order of the list, in one group. Split them into groups of your "
      "own: each group is its name, then its areas, one per line, then an empty line.");
  out.raw(group_name);
  // Holds views of the names inside `s`, which outlives this call, so nothing is copied.
  std::set<std::string_view> listed;
  std::vector<std::string> left_out;
  for (const area_check& area : s.check.areas) {
    const std::string_view name = area.name;
    // Areas that share a name are listed once, where the first stands. The name is entered before
    // it is tested, so one that cannot be listed is also reported just once.
    if (!listed.insert(name).second) continue;
    // Reading the first character needs a name that is not empty; header lines with an empty name
    // begin no area and must not turn up among the areas.
    if (name[0] == ';' || !std::all_of(name.begin(), name.end(), fits_configuration)) {
      left_out.push_back(concat("line ", with_commas(area.entry.header_line), ": ", quote(name)));
      continue;
    }
    // Written as it is and not wrapped, since the blanks inside a name are part of it.
    out.raw(name);
  }
  if (!left_out.empty()) {
    out.comment(
        "These names cannot stand in a configuration file (a \";\" first makes a comment, and "
        "control characters do not survive), so their areas stay in \"_group undefined\":");
    for (const std::string& line : left_out) out.comment(concat("- ", line));
  }
}

}  // namespace

// Builds the whole text from one suggestion without changing it. The two opening paragraphs give
// the totals, and the doubts come ahead of all settings so that they are met before any value is
// used.
std::string configuration_text(const suggested_layout& s) {
  text_writer out;
  const layout_check& check = s.check;
  out.comment(concat("Configuration suggested for ", quote(s.list_name),
                     " from the list alone. Each value says why it was chosen; check them "
                     "against the list, and run virlo with /a to see the areas it finds, "
                     "before you rely on them."));
  out.comment(concat("With these settings virlo finds ",
                     plural(static_cast<std::int64_t>(check.areas.size()), "area", "areas"),
                     " and ", plural(check.entries, "file entry", "file entries"), " with ",
                     plural(check.continuations, "continuation line", "continuation lines"), "."));
  write_doubts(s, out);
  out.blank_comment();
  write_header_part(s, out);
  write_column_part(s, out);
  write_entry_keys(s, out);
  write_warnings(s, out);
  write_excerpt(s, out);
  // Has to stay the last part: after the groups key, a line that is no comment is the name of a
  // group or an area, so a setting written later would be taken for one.
  write_groups(s, out);
  return out.take();
}

}  // namespace virlo
