#include "ipf/ipf_document.h"

#include <cstdio>

#include "base/file_names.h"
#include "base/text.h"
#include "base/version.h"
#include "ipf/area_bodies.h"
#include "ipf/ipf_escape.h"
#include "reading/content_reader.h"

namespace virlo {
namespace {

// The counted lines of the credit page, whatever its wording.
constexpr std::int32_t credit_page_lines = 25;

// The state of the document while it is written; lives for one document.
struct document_writer {
  document_writer(file_list& list, const document_source& source, output_file& file, console& out)
      : content(list, source.layout, source.observer), source(source), file(file), out(out) {}

  content_reader content;
  const document_source& source;
  output_file& file;
  console& out;
  int file_number = 1;
  std::int32_t line_count = 0;  // decides the splits, by the counting rule
  std::string current_group;    // as stored in the table, not escaped
  std::string group_heading;    // escaped, with " (Part n)" on a continuation
  int group_part = 1;
  bool continued = false;  // a new file began in the middle of a group
  std::string escaped;     // scratch space for escaping
};

// Escapes `text` into the writer's scratch space and gives it back.
const std::string& escaped(document_writer& w, std::string_view text) {
  ipf_escape_into(text, line_limit, w.escaped);
  return w.escaped;
}

void open_document_file(document_writer& w, const std::string& name, error_code is_input,
                        error_code cannot_create) {
  create_output(w.file, name, w.source.inputs, is_input, cannot_create);
  w.out.print("\n creating ", name);
  w.out.flush();
}

// `title` cut to `title_max` characters, but never inside an IPF symbol.
std::string_view cut_title(std::string_view title) {
  if (title.size() <= title_max) return title;
  std::size_t cut = title_max;
  std::size_t symbol = title.rfind('&', cut - 1);
  if (symbol != std::string_view::npos && title.find('.', symbol) >= cut) cut = symbol;
  return title.substr(0, cut);
}

void write_title(document_writer& w, bool first_file) {
  const options& opts = w.source.opts;
  std::string title =
      concat(":userdoc.\n:title.Filelist of", first_file ? "  " : " ", opts.system_name);
  // Without a date for the file list, the title goes without one.
  const std::optional<std::string>& date = w.source.info.title_date;
  if (opts.date_in_title && date) title += concat(",  ", *date);
  write_out(w.file, cut_title(title));
  w.line_count = 2;
}

void write_preface(document_writer& w) {
  write_out(w.file, "\n:h1.", w.source.opts.system_name, "\n:p.", "\n:lines align=left.",
            "\n:font facename=Courier size=10x10.");
  w.line_count += 3;
  w.content.start_head();
  for (std::string_view line; w.content.next_head_line(line);) {
    write_copied_line(w.file, line);
    w.line_count += 1;
  }
  write_out(w.file, "\n:elines.\n");
}

void write_credit_page(document_writer& w) {
  write_out(w.file, "\n:h1.VIRLO\n:p.", "\n:lines align=center.\n:p.",
            "\n\nthis document has been created by", "\n:font facename=Helv size=24x18.",
            "\n\nVIRLO Version ", version_text, "\n:font facename=default.");
  write_out(w.file, "\n\na converter of mailbox file lists into online documents", "\n:elines.\n");
  write_out(w.file, "\n:font facename=Courier size=10x10.", "\n:lines align=left.\n:p.\n",
            "\nQuestions about the files listed here&colon. please ask the sysop",
            "\nof the system that published this list.", "\n:font facename=default.\n:p.",
            "\n:elines.\n");
  w.line_count += credit_page_lines;
}

// Ends the current file and begins the next one, numbered virlo02.ipf on.
void start_next_file(document_writer& w, bool group_changed) {
  write_out(w.file, "\n\n:euserdoc.");
  w.file.close();
  w.file_number += 1;
  char name[32];
  std::snprintf(name, sizeof name, "virlo%02d.ipf", w.file_number);
  open_document_file(w, name, error_code::split_file_is_input,
                     error_code::cannot_create_split_file);
  if (!group_changed) {
    w.continued = true;
    w.group_part += 1;
  }
  write_title(w, false);
}

void write_group_section(document_writer& w, const area_table& areas, std::size_t first) {
  const area_entry& area = areas[first];
  w.current_group = area.group_name;
  if (!w.continued) w.group_part = 1;
  std::string heading = area.group_name;
  if (w.continued) heading += concat(" (Part ", w.group_part, ")");
  w.group_heading = escaped(w, heading);
  write_group_start(w.file, areas, first, w.group_heading, w.continued, w.line_count);
  w.continued = false;
}

// Where the second thread wrote an area's section whole: the chapter the
// document is in after it.
void follow_group(document_writer& w, const area_entry& area) {
  if (compare_nocase(w.current_group, area.group_name) == 0) return;
  w.current_group = area.group_name;
  w.group_part = 1;
  w.group_heading = escaped(w, area.group_name);
}

void write_area(document_writer& w, const area_entry& area, entry_writer& entries,
                later_bodies& later, std::size_t k) {
  write_area_heading(w.file, escaped(w, area.area_name), w.group_heading, w.line_count);
  if (std::optional<later_body> body = later.body(k)) {
    if (catch_up(entries, body->progress)) {
      w.file.append_from(later.file(), body->offset, body->length);
      w.line_count += body->lines;
      return;
    }
  }
  write_area_body(w.content, area, w.source.layout, entries, w.file, w.line_count);
}

void write_trailer(document_writer& w, const line_position& trailer) {
  write_out(w.file, "\n\n:h1.Trailer", "\n:lines align=left.",
            "\n:font facename=Courier size=10x10.\n:p.\n");
  w.content.start_trailer(trailer);
  for (std::string_view line; w.content.next_trailer_line(line);) write_copied_line(w.file, line);
  write_out(w.file, "\n:elines.");
}

}  // namespace

description_statistics write_ipf_document(file_list& list, const document_source& source,
                                          output_file& document, console& out) {
  const options& opts = source.opts;
  document_writer w(list, source, document, out);
  open_document_file(w,
                     opts.split_document ? std::string("virlo01.ipf")
                                         : document_name_of(source.info.list_path, ".ipf"),
                     error_code::document_is_input, error_code::cannot_create_document);
  write_out(w.file, ".* created by VIRLO V", version_text, "\n");
  write_title(w, true);
  write_preface(w);
  write_credit_page(w);

  entry_writer entries = create_entry_writer();
  const area_table& areas = source.areas;
  std::vector<std::size_t> order;  // the areas written, by their index
  for (std::size_t i = 0; i < areas.size(); ++i) {
    if (!(opts.omit_undefined && areas[i].group_name == undefined_group)) order.push_back(i);
  }
  // A checker looks on at every line as it is read, and at every byte
  // written: then this thread does all. The documents are made in the
  // current folder, and so is the second thread's file.
  const bool alone = source.observer != nullptr || !w.file.on_disk();
  later_bodies later(list, source.layout, areas, order, ".", alone ? -1 : source.later_bodies_from,
                     !opts.split_document);
  for (std::size_t k = 0; k < order.size();) {
    if (const std::size_t copied = later.copy_sections(k, w.file, entries, w.line_count)) {
      for (std::size_t end = k + copied; k < end; ++k) follow_group(w, areas[order[k]]);
      continue;
    }
    const std::size_t i = order[k];
    const area_entry& area = areas[i];
    bool changed = compare_nocase(w.current_group, area.group_name) != 0;
    if (opts.split_document &&
        w.line_count > (changed ? split_at_group_change : split_within_group)) {
      start_next_file(w, changed);
    }
    if (changed || w.continued) write_group_section(w, areas, i);
    write_area(w, area, entries, later, k);
    ++k;
  }

  if (source.trailer) write_trailer(w, *source.trailer);
  write_out(w.file, "\n\n:euserdoc.");
  return entries.statistics;
}

}  // namespace virlo
