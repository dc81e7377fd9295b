#include "ipf/ipf_document.h"

#include <algorithm>
#include <cstdio>

#include "base/file_names.h"
#include "base/text.h"
#include "base/version.h"
#include "ipf/ipf_escape.h"
#include "reading/content_reader.h"

namespace virlo {
namespace {

// The counted lines of the credit page, whatever its wording.
constexpr std::int32_t credit_page_lines = 25;

// The definition list's term column reaches a little past the description.
constexpr std::int64_t term_size_extra = 8;

// The state of the document while it is written; lives for one document.
struct document_writer {
  document_writer(file_list& list, const document_source& source, output_file& file, console& out,
                  content_observer* observer)
      : content(list, source.layout, observer), source(source), file(file), out(out) {}

  content_reader content;
  const document_source& source;
  output_file& file;
  console& out;
  int file_number = 1;
  std::int32_t line_count = 0;  // decides the splits, by the counting rule
  std::string group_heading;    // escaped, with " (Part n)" on a continuation
  int group_part = 1;
  bool continued = false;  // a new file began in the middle of a chapter
  std::string escaped;     // scratch space for escaping
};

// Escapes `text` into the writer's scratch space and gives it back.
const std::string& escaped(document_writer& doc, std::string_view text) {
  ipf_escape_into(text, line_limit, doc.escaped);
  return doc.escaped;
}

// A line of the file list as it stands, without trailing blanks.
void write_copied_line(document_writer& doc, std::string_view line) {
  write_escaped(doc.file, "\n", trim_right(line), line_limit);
}

void open_document_file(document_writer& doc, const std::string& name, error_code is_input,
                        error_code cannot_create) {
  create_output(doc.file, name, doc.source.inputs, is_input, cannot_create);
  doc.out.print("\n creating ", name);
  doc.out.flush();
}

// `title` cut to `title_max` characters, but never inside an IPF symbol.
std::string_view cut_title(std::string_view title) {
  if (title.size() <= title_max) return title;
  std::size_t cut = title_max;
  std::size_t symbol = title.rfind('&', cut - 1);
  if (symbol != std::string_view::npos && title.find('.', symbol) >= cut) cut = symbol;
  return title.substr(0, cut);
}

void write_title(document_writer& doc, bool first_file) {
  const options& opts = doc.source.opts;
  std::string title =
      concat(":userdoc.\n:title.Filelist of", first_file ? "  " : " ", opts.system_name);
  // Without a date for the file list, the title goes without one.
  const std::optional<std::string>& date = doc.source.info.title_date;
  if (opts.date_in_title && date) title += concat(",  ", *date);
  write_out(doc.file, cut_title(title));
  doc.line_count = 2;
}

void write_preface(document_writer& doc) {
  write_out(doc.file, "\n:h1.", doc.source.opts.system_name, "\n:p.", "\n:lines align=left.",
            "\n:font facename=Courier size=10x10.");
  doc.line_count += 3;
  doc.content.start_head();
  for (std::string_view line; doc.content.next_head_line(line);) {
    write_copied_line(doc, line);
    doc.line_count += 1;
  }
  write_out(doc.file, "\n:elines.\n");
}

void write_credit_page(document_writer& doc) {
  write_out(doc.file, "\n:h1.VIRLO\n:p.", "\n:lines align=center.\n:p.",
            "\n\nthis document has been created by", "\n:font facename=Helv size=24x18.",
            "\n\nVIRLO Version ", version_text, "\n:font facename=default.");
  write_out(doc.file, "\n\na converter of mailbox file lists into online documents",
            "\n:elines.\n");
  write_out(doc.file, "\n:font facename=Courier size=10x10.", "\n:lines align=left.\n:p.\n",
            "\nQuestions about the files listed here&colon. please ask the sysop",
            "\nof the system that published this list.", "\n:font facename=default.\n:p.",
            "\n:elines.\n");
  doc.line_count += credit_page_lines;
}

// The name of the file that holds part `number` of a split document, from
// 1: virlo01.ipf, virlo02.ipf, ...
std::string split_file_name(int number) {
  char name[32];
  std::snprintf(name, sizeof name, "virlo%02d.ipf", number);
  return name;
}

// Ends the current file and begins the next one, numbered virlo02.ipf on;
// unless a chapter begins there, it goes on with the current chapter.
void start_next_file(document_writer& doc, bool chapter_begins) {
  write_out(doc.file, "\n\n:euserdoc.");
  doc.file.close();
  doc.file_number += 1;
  open_document_file(doc, split_file_name(doc.file_number), error_code::split_file_is_input,
                     error_code::cannot_create_split_file);
  if (!chapter_begins) {
    doc.continued = true;
    doc.group_part += 1;
  }
  write_title(doc, false);
}

// The start of the chapter of `area`'s group: its heading, and, where the
// chapter begins (not where it goes on in a new file), the list of the
// areas of `chapter`'s group.
void write_group_start(document_writer& doc, const area_entry& area, std::size_t chapter) {
  if (!doc.continued) doc.group_part = 1;
  std::string heading = area.group_name;
  if (doc.continued) heading += concat(" (Part ", doc.group_part, ")");
  doc.group_heading = escaped(doc, heading);
  write_out(doc.file, "\n\n:h1.", doc.group_heading, "\n:p.Group: ", doc.group_heading);
  doc.line_count += 2;
  // A continued group's areas are listed in the file where the group began.
  if (doc.continued) {
    doc.continued = false;
    return;
  }
  const area_table& areas = doc.source.areas;
  const std::uint32_t group_size = group_size_of(doc.source.plan, areas, chapter);
  write_out(doc.file, "\n:p.", group_size, " Areas\n:sl compact.");
  doc.line_count += 3;
  const std::size_t first = doc.source.plan.chapters[chapter].first_section;
  const std::size_t first_area = doc.source.plan.sections[first].area;
  const std::size_t end = std::min<std::size_t>(areas.size(), first_area + group_size);
  for (std::size_t i = first_area; i < end; ++i) {
    write_escaped(doc.file, "\n:li.   ", areas[i].area_name, line_limit);
    doc.line_count += 1;
  }
  write_out(doc.file, "\n:esl.");
  doc.line_count += 1;
}

// An area's section: its heading and index entry, its intro lines, copied,
// and its file entries as a definition list.
void write_area(document_writer& doc, const area_entry& area, entry_writer& entries) {
  const std::string name = escaped(doc, area.area_name);
  const std::string& heading = doc.group_heading;
  write_out(doc.file, "\n:h2.", name);
  write_out(doc.file, "\n:p.\n:hp2. Group&colon. ", heading, ",  Name&colon. ", name, ":ehp2.");
  write_out(doc.file, "\n:i1.", name, "  {", heading, "}");
  doc.line_count += 4;

  write_out(doc.file, "\n:lines align=left.", "\n:font facename=Courier size=10x10.");
  doc.line_count += 2;
  doc.content.start_area(area);
  for (std::string_view line; doc.content.next_intro_line(line);) {
    write_copied_line(doc, line);
    doc.line_count += 1;
  }
  write_out(doc.file, "\n:elines.", "\n:font facename=default.", "\n:dl break=fit tsize=",
            std::int64_t{doc.source.layout.description_column} + term_size_extra, ".");
  doc.line_count += 1;
  write_file_entries(entries, doc.content, doc.file, doc.line_count);
  write_out(doc.file, "\n:edl.\n");
  doc.line_count += 1;
}

void write_trailer(document_writer& doc, const line_position& trailer) {
  write_out(doc.file, "\n\n:h1.Trailer", "\n:lines align=left.",
            "\n:font facename=Courier size=10x10.\n:p.\n");
  doc.content.start_trailer(trailer);
  for (std::string_view line; doc.content.next_trailer_line(line);) write_copied_line(doc, line);
  write_out(doc.file, "\n:elines.");
}

}  // namespace

description_statistics write_ipf_document(file_list& list, const document_source& source,
                                          output_file& document, console& out,
                                          content_observer* observer) {
  const options& opts = source.opts;
  document_writer doc(list, source, document, out, observer);
  open_document_file(
      doc,
      opts.split_document ? split_file_name(1) : document_name_of(source.info.list_path, ".ipf"),
      error_code::document_is_input, error_code::cannot_create_document);
  write_out(doc.file, ".* created by VIRLO V", version_text, "\n");
  write_title(doc, true);
  write_preface(doc);
  write_credit_page(doc);

  entry_writer entries = create_entry_writer();
  const document_plan& plan = source.plan;
  for (std::size_t section = 0; section < plan.sections.size(); ++section) {
    const bool chapter_begins = plan.opens_chapter(section);
    // A new file begins at a chapter once the current one is long, or
    // within a chapter once it is very long.
    if (opts.split_document &&
        doc.line_count > (chapter_begins ? split_at_group_change : split_within_group)) {
      start_next_file(doc, chapter_begins);
    }
    const area_entry& area = source.areas[plan.sections[section].area];
    if (chapter_begins || doc.continued) {
      write_group_start(doc, area, plan.sections[section].chapter);
    }
    write_area(doc, area, entries);
  }

  if (source.trailer) write_trailer(doc, *source.trailer);
  write_out(doc.file, "\n\n:euserdoc.");
  return entries.statistics;
}

}  // namespace virlo
