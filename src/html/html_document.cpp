#include "html/html_document.h"

#include <cstdio>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "base/errors.h"
#include "base/file_names.h"
#include "base/text.h"
#include "base/version.h"
#include "html/file_data.h"
#include "html/html_escape.h"
#include "html/html_page.h"
#include "io/code_page.h"
#include "reading/content_reader.h"
#include "reading/entry_fields.h"
#include "reading/list_rules.h"

namespace virlo {
namespace {

// The room a description has before it first grows.
constexpr std::size_t page_description_capacity = 512;

// The state of the pages while they are written; lives for one document.
struct html_writer {
  html_writer(file_list& list, const document_source& source, output_file& file, console& out,
              code_page list_code_page, content_observer* observer)
      : content(list, source.layout, observer),
        source(source),
        file(file),
        out(out),
        list_code_page(list_code_page) {}

  content_reader content;
  const document_source& source;
  output_file& file;
  console& out;
  const code_page list_code_page;  // what the list's bytes above 127 are
  // With "/split": the file name of each chapter's page; else none.
  std::vector<std::string> pages;
  std::size_t replaced = 0;  // bytes written as U+FFFD
  html_statistics statistics;
  std::string description;  // the description being gathered
  // With SIZES, DATEFORMAT or LINK: the entries as data, and their totals.
  std::optional<page_data> data;
  entry_fields fields;  // of the entry being written
  std::string scratch;  // a text being made, reused
  file_address address;
};

// The group name of `chapter`, as it is spelt at its first area.
const std::string& group_name_of(const html_writer& doc, std::size_t chapter) {
  return opening_area(doc.source.plan, doc.source.areas, chapter).group_name;
}

const area_entry& area_of(const html_writer& doc, std::size_t section) {
  return doc.source.areas[doc.source.plan.sections[section].area];
}

std::size_t section_count(const plan_chapter& chapter) {
  return chapter.end_section - chapter.first_section;
}

// Text of the file list: names, lines, terms, descriptions.
std::size_t write_list_text(html_writer& doc, std::string_view text) {
  return write_html_text(doc.file, text, text_source{doc.list_code_page}, doc.replaced);
}

// Text of the command line or the system: the system name, the date.
void write_given_text(html_writer& doc, std::string_view text) {
  write_html_text(doc.file, text, given_text_source(text, doc.list_code_page), doc.replaced);
}

// A <pre> block of lines of the list, opened at its first line with text.
// Empty lines before that and at its end are left out: they would only
// widen the block.
struct line_block {
  std::string_view open_tag;
  bool open = false;
  std::size_t held_blank_lines = 0;  // written once a line with text follows
};

void add_line(html_writer& doc, line_block& block, std::string_view line) {
  std::string_view text = trim_right(line);
  if (text.empty()) {
    if (block.open) ++block.held_blank_lines;
    return;
  }
  if (!block.open) {
    // A browser drops the line end right after <pre>; the first line is
    // written after one, so that it may begin with blanks.
    write_out(doc.file, block.open_tag, "\n");
    block.open = true;
  } else {
    for (; block.held_blank_lines > 0; --block.held_blank_lines) write_out(doc.file, "\n");
    write_out(doc.file, "\n");
  }
  write_list_text(doc, text);
}

void end_block(html_writer& doc, const line_block& block) {
  if (block.open) write_out(doc.file, "</pre>\n");
}

void open_page(html_writer& doc, const std::string& name, error_code is_input,
               error_code cannot_create) {
  create_output(doc.file, name, doc.source.inputs, is_input, cannot_create);
  doc.out.print("\n creating ", name);
  doc.out.flush();
}

// The title of the list: "Filelist of NAME", with "/d" and a date ", DATE".
void write_title_text(html_writer& doc) {
  write_out(doc.file, "Filelist of ");
  write_given_text(doc, doc.source.opts.plain_system_name);
  const std::optional<std::string>& date = doc.source.info.plain_title_date;
  if (doc.source.opts.date_in_title && date) {
    write_out(doc.file, ", ");
    write_given_text(doc, *date);
  }
}

// A link to the page of `chapter` (with "/split") as the first part of an
// address; empty on a single page.
std::string page_link(const html_writer& doc, std::size_t chapter) {
  return doc.pages.empty() ? std::string() : url_escaped(doc.pages[chapter]);
}

// Doctype, head and page header. On a chapter's own page, `chapter` is its
// number, between the chapters before and after it.
void write_page_start(html_writer& doc, std::optional<std::size_t> chapter,
                      const std::string& index) {
  write_out(doc.file, "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n",
            "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n",
            "<meta name=\"generator\" content=\"VIRLO ", version_text, "\">\n<title>");
  if (chapter) {
    write_list_text(doc, group_name_of(doc, *chapter));
    write_out(doc.file, " - ");
  }
  write_title_text(doc);
  write_out(doc.file, "</title>\n<style>\n", page_style());
  if (doc.data) write_out(doc.file, data_style());
  write_out(doc.file, "</style>\n</head>\n<body>\n<header>\n", "<h1>Filelist of ");
  write_given_text(doc, doc.source.opts.plain_system_name);
  write_out(doc.file, "</h1>\n");
  const std::optional<std::string>& date = doc.source.info.plain_title_date;
  if (doc.source.opts.date_in_title && date) {
    write_out(doc.file, "<p class=\"date\">as of ");
    write_given_text(doc, *date);
    write_out(doc.file, "</p>\n");
  }
  if (chapter) {
    write_out(doc.file, "<nav class=\"pages\" aria-label=\"Pages\">\n<a href=\"",
              url_escaped(index), "#contents\">Contents</a>\n");
    const std::size_t at = *chapter;
    if (at > 0) {
      write_out(doc.file, "<a rel=\"prev\" href=\"", page_link(doc, at - 1), "\">&larr; ");
      write_list_text(doc, group_name_of(doc, at - 1));
      write_out(doc.file, "</a>\n");
    }
    if (at + 1 < doc.source.plan.chapters.size()) {
      write_out(doc.file, "<a rel=\"next\" href=\"", page_link(doc, at + 1), "\">");
      write_list_text(doc, group_name_of(doc, at + 1));
      write_out(doc.file, " &rarr;</a>\n");
    }
    write_out(doc.file, "</nav>\n");
  }
  write_out(doc.file, "</header>\n<main>\n");
}

void write_head(html_writer& doc) {
  line_block block{"<pre class=\"head\">"};
  doc.content.start_head();
  for (std::string_view line; doc.content.next_head_line(line);) add_line(doc, block, line);
  end_block(doc, block);
}

// Whether the page shows totals: with SIZES or DATEFORMAT.
bool with_totals(const html_writer& doc) {
  return doc.data && (doc.data->sizes || doc.data->dates);
}

// "3 files, 1.2 MB, newest 1995-06-16" (ASCII: no escaping needed).
std::string totals_of(const html_writer& doc, const data_totals& totals) {
  return totals_text(totals, *doc.data);
}

// The section of a chapter's page, or of the single page: "#a12" after the
// page's name.
std::string section_link(const html_writer& doc, std::size_t section) {
  return concat(page_link(doc, doc.source.plan.sections[section].chapter), "#a", section + 1);
}

// The newest files of the whole list, each linked to its row and its area.
void write_newest(html_writer& doc) {
  const std::vector<newest_file>& newest = doc.data->newest;
  if (newest.empty()) return;
  write_out(doc.file, "<section class=\"newest\" id=\"newest\">\n<h2>Newest files</h2>\n<ol>\n");
  for (const newest_file& file : newest) {
    doc.scratch.clear();
    append_iso_date(doc.scratch, file.date);
    const std::size_t chapter = doc.source.plan.sections[file.section].chapter;
    write_out(doc.file, "<li><time datetime=\"", doc.scratch, "\">", doc.scratch,
              "</time> <a href=\"", page_link(doc, chapter), "#f", file.line, "\">");
    write_list_text(doc, file.name);
    write_out(doc.file, "</a> in <a href=\"", section_link(doc, file.section), "\">");
    write_list_text(doc, area_of(doc, file.section).area_name);
    write_out(doc.file, "</a></li>\n");
  }
  write_out(doc.file, "</ol>\n</section>\n");
}

// The table of contents: each group with the links to its areas. Areas are
// anchored by their section number.
void write_contents(html_writer& doc) {
  const std::vector<plan_chapter>& chapters = doc.source.plan.chapters;
  write_out(doc.file, "<nav class=\"toc\" id=\"contents\" aria-label=\"Contents\">\n",
            "<h2>Contents</h2>\n");
  if (with_totals(doc)) {
    write_out(doc.file, "<p class=\"sum\">", totals_of(doc, doc.data->whole), "</p>\n");
  }
  if (!chapters.empty()) write_out(doc.file, "<ul>\n");
  for (std::size_t n = 0; n < chapters.size(); ++n) {
    const plan_chapter& chapter = chapters[n];
    const std::string page = page_link(doc, n);
    write_out(doc.file, "<li><a href=\"", page);
    if (page.empty()) write_out(doc.file, "#g", n + 1);
    write_out(doc.file, "\">");
    write_list_text(doc, group_name_of(doc, n));
    write_out(doc.file, "</a> <span class=\"count\">", section_count(chapter),
              section_count(chapter) == 1 ? " area" : " areas", "</span>");
    if (with_totals(doc)) {
      write_out(doc.file, " <span class=\"sum\">&middot; ", totals_of(doc, doc.data->chapters[n]),
                "</span>");
    }
    write_out(doc.file, "\n<ul>\n");
    for (std::size_t s = chapter.first_section; s < chapter.end_section; ++s) {
      write_out(doc.file, "<li><a href=\"", page, "#a", s + 1, "\">");
      write_list_text(doc, area_of(doc, s).area_name);
      write_out(doc.file, "</a>");
      if (with_totals(doc)) {
        write_out(doc.file, " <span class=\"sum\">&middot; ", totals_of(doc, doc.data->sections[s]),
                  "</span>");
      }
      write_out(doc.file, "</li>\n");
    }
    write_out(doc.file, "</ul></li>\n");
  }
  if (!chapters.empty()) write_out(doc.file, "</ul>\n");
  write_out(doc.file, "</nav>\n");
}

// The filter box: hidden until the script shows it, so that a page without
// scripts shows no box that does nothing.
void write_filter(html_writer& doc) {
  write_out(doc.file,
            "<div id=\"filter\" role=\"search\" hidden>\n<label for=\"q\">Filter</label>\n",
            "<input type=\"search\" id=\"q\" placeholder=\"file name or words of the description\" "
            "autocomplete=\"off\">\n<span id=\"shown\" aria-live=\"polite\"></span>\n</div>\n");
}

// The term of a file entry as the list shows it, the file name in bold.
void write_term(html_writer& doc, std::string_view term) {
  const std::string_view name = file_name_of_term(term, doc.source.layout);
  write_out(doc.file, "<b>");
  write_list_text(doc, name);
  write_out(doc.file, "</b>");
  write_list_text(doc, term.substr(name.size()));
}

// The description of the entry just read, gathered as the IPF document
// gathers it, but whole, never cut into pieces.
void gather_description(html_writer& doc, std::string_view first_part) {
  try {
    doc.description.assign(first_part);
  } catch (const std::bad_alloc&) {
    fatal_error(error_code::no_memory_to_grow_description);
  }
  doc.content.gather_description(doc.description, [] {});
}

void write_description(html_writer& doc) {
  html_statistics& statistics = doc.statistics;
  const auto length = static_cast<std::int64_t>(doc.description.size());
  if (length > statistics.longest_description) statistics.longest_description = length;
  // Leading blanks and control characters are left out, as in the IPF
  // document.
  const auto written =
      static_cast<std::int64_t>(write_list_text(doc, skip_leading_blanks(doc.description)));
  if (written > statistics.longest_written_description) {
    statistics.longest_written_description = written;
  }
}

// The columns of a table of files as data: name, size and date where the
// keys ask for them, description, and the rest of the term.
std::size_t data_columns(const html_writer& doc) {
  return 3 + (doc.data->sizes ? 1 : 0) + (doc.data->dates ? 1 : 0);
}

void write_data_head(html_writer& doc) {
  write_out(doc.file, "<table class=\"files\">\n<thead><tr>",
            "<th scope=\"col\" tabindex=\"0\">Name</th>");
  if (doc.data->sizes) {
    write_out(doc.file, "<th scope=\"col\" tabindex=\"0\" data-kind=\"size\">Size</th>");
  }
  if (doc.data->dates) {
    write_out(doc.file, "<th scope=\"col\" tabindex=\"0\" data-kind=\"date\">Date</th>");
  }
  write_out(doc.file, "<th scope=\"col\" tabindex=\"0\">Description</th>",
            "<th scope=\"col\" tabindex=\"0\">More</th></tr></thead>\n<tbody>\n");
}

// A file entry as data: its row is "f" and its line, for links to it.
void write_data_row(html_writer& doc, const entry_line& entry, const area_entry& area) {
  read_entry_fields(entry.term, doc.source.layout, doc.fields);
  write_out(doc.file, "<tr id=\"f", entry.line_number, "\"><td class=\"t\">");
  if (doc.source.layout.link) {
    doc.scratch.clear();
    doc.address.append(doc.scratch, *doc.source.layout.link, doc.fields.name, area.area_name,
                       doc.list_code_page);
    write_out(doc.file, "<a href=\"");
    write_html_text(doc.file, doc.scratch, text_source{doc.list_code_page, true}, doc.replaced);
    write_out(doc.file, "\">");
  }
  write_out(doc.file, "<b>");
  write_list_text(doc, doc.fields.name);
  write_out(doc.file, "</b>", doc.source.layout.link ? "</a>" : "", "</td>");
  if (doc.data->sizes) {
    if (doc.fields.size) {
      write_out(doc.file, "<td class=\"s\" data-v=\"", *doc.fields.size, "\" title=\"",
                with_commas(*doc.fields.size), " bytes\">", readable_size(*doc.fields.size),
                "</td>");
    } else {
      write_out(doc.file, "<td class=\"s\"></td>");
    }
  }
  if (doc.data->dates) {
    if (doc.fields.date) {
      doc.scratch.clear();
      append_iso_date(doc.scratch, *doc.fields.date);
      write_out(doc.file, "<td class=\"d\"><time datetime=\"", doc.scratch, "\">", doc.scratch,
                "</time></td>");
    } else {
      write_out(doc.file, "<td class=\"d\"></td>");
    }
  }
  write_out(doc.file, "<td>");
  gather_description(doc, entry.description);
  write_description(doc);
  write_out(doc.file, "</td><td class=\"m\">");
  write_list_text(doc, doc.fields.further);
  write_out(doc.file, "</td></tr>\n");
}

// The area's entries as the rows of a table of data: a head of columns to
// sort by, a file entry in its columns, any other line across them all.
void write_data_entries(html_writer& doc, const area_entry& area) {
  bool table_open = false;
  entry_line entry;
  for (entry_kind kind; (kind = doc.content.next_entry(entry)) != entry_kind::end;) {
    if (kind != entry_kind::other && kind != entry_kind::file_entry) continue;
    if (!table_open) write_data_head(doc);
    table_open = true;
    if (kind == entry_kind::other) {
      write_out(doc.file, "<tr class=\"x\"><td colspan=\"", data_columns(doc), "\">");
      write_list_text(doc, entry.text);
      write_out(doc.file, "</td></tr>\n");
    } else {
      write_data_row(doc, entry, area);
    }
  }
  if (table_open) write_out(doc.file, "</tbody>\n</table>\n");
}

// The area's entries as the rows of a table: a file entry as its term and
// its description, any other line across both columns. An area without
// entries has no table.
void write_entries(html_writer& doc) {
  bool table_open = false;
  auto open_table = [&] {
    if (!table_open) write_out(doc.file, "<table>\n");
    table_open = true;
  };
  entry_line entry;
  for (;;) {
    switch (doc.content.next_entry(entry)) {
      case entry_kind::end:
        if (table_open) write_out(doc.file, "</table>\n");
        return;
      case entry_kind::blank:
      case entry_kind::skipped:
        break;
      case entry_kind::other:
        open_table();
        write_out(doc.file, "<tr class=\"x\"><td colspan=\"2\">");
        write_list_text(doc, entry.text);
        write_out(doc.file, "</td></tr>\n");
        break;
      case entry_kind::file_entry:
        open_table();
        if (doc.source.opts.entry_anchors) {
          write_out(doc.file, "<tr id=\"f", entry.line_number, "\"><td class=\"t\">");
        } else {
          write_out(doc.file, "<tr><td class=\"t\">");
        }
        write_term(doc, entry.term);
        write_out(doc.file, "</td><td>");
        gather_description(doc, entry.description);
        write_description(doc);
        write_out(doc.file, "</td></tr>\n");
        break;
    }
  }
}

void write_area(html_writer& doc, const area_entry& area, std::size_t anchor) {
  write_out(doc.file, "<section class=\"area\" id=\"a", anchor, "\">\n<h3>");
  write_list_text(doc, area.area_name);
  write_out(doc.file, "</h3>\n");
  if (with_totals(doc)) {
    write_out(doc.file, "<p class=\"sum\">", totals_of(doc, doc.data->sections[anchor - 1]),
              "</p>\n");
  }
  // The intro: the header line and the lines after it, up to the files.
  line_block intro{"<pre class=\"intro\">"};
  doc.content.start_area(area);
  for (std::string_view line; doc.content.next_intro_line(line);) add_line(doc, intro, line);
  end_block(doc, intro);
  if (doc.data) {
    write_data_entries(doc, area);
  } else {
    write_entries(doc);
  }
  write_out(doc.file, "</section>\n");
}

void write_group(html_writer& doc, std::size_t n) {
  const plan_chapter& chapter = doc.source.plan.chapters[n];
  write_out(doc.file, "<section class=\"group\" id=\"g", n + 1, "\">\n<h2>");
  write_list_text(doc, group_name_of(doc, n));
  write_out(doc.file, "</h2>\n<p class=\"areas\">", section_count(chapter),
            section_count(chapter) == 1 ? " area: " : " areas: ");
  for (std::size_t s = chapter.first_section; s < chapter.end_section; ++s) {
    write_out(doc.file, s == chapter.first_section ? "" : ", ", "<a href=\"#a", s + 1, "\">");
    write_list_text(doc, area_of(doc, s).area_name);
    write_out(doc.file, "</a>");
  }
  write_out(doc.file, "</p>\n");
  for (std::size_t s = chapter.first_section; s < chapter.end_section; ++s) {
    write_area(doc, area_of(doc, s), s + 1);
  }
  write_out(doc.file, "</section>\n");
}

void write_trailer(html_writer& doc, const line_position& trailer) {
  write_out(doc.file, "<section class=\"trailer\" id=\"trailer\">\n<h2>Trailer</h2>\n");
  line_block block{"<pre class=\"trailer\">"};
  doc.content.start_trailer(trailer);
  for (std::string_view line; doc.content.next_trailer_line(line);) add_line(doc, block, line);
  end_block(doc, block);
  write_out(doc.file, "</section>\n");
}

// The credit line, and the filter's script on a page with files.
void write_page_end(html_writer& doc, bool with_filter) {
  write_out(doc.file, "</main>\n<footer>\n<p>Made with VIRLO ", version_text,
            ", a converter of mailbox file lists into online documents.\n",
            "Questions about the files listed here: please ask the sysop of the system that "
            "published this list.</p>\n</footer>\n");
  if (with_filter) {
    // On a page of data the tables have a head, whose row the filter leaves.
    write_out(doc.file, "<script>\n",
              filter_script(doc.data ? "section.area tbody tr" : "section.area tr"));
    if (doc.data) write_out(doc.file, sort_script());
    write_out(doc.file, "</script>\n");
  }
  write_out(doc.file, "</body>\n</html>\n");
}

}  // namespace

html_statistics write_html_document(file_list& list, const document_source& source,
                                    output_file& document, console& out,
                                    content_observer* observer) {
  html_writer doc(list, source, document, out, list_code_page(source.layout), observer);
  try {
    doc.description.reserve(page_description_capacity);
  } catch (const std::bad_alloc&) {
    fatal_error(error_code::no_memory_for_descriptions);
  }
  const bool split = source.opts.split_document;
  const std::size_t chapters = source.plan.chapters.size();
  const std::string index = document_name_of(source.info.list_path, ".html");
  open_page(doc, index, error_code::document_is_input, error_code::cannot_create_document);
  // Every chapter lists its areas, so each must know how many its group has.
  for (std::size_t n = 0; n < chapters; ++n) group_size_of(source.plan, source.areas, n);
  if (split) {
    for (std::size_t n = 0; n < chapters; ++n) {
      char suffix[32];
      std::snprintf(suffix, sizeof suffix, "-%02zu.html", n + 1);
      doc.pages.push_back(document_name_of(source.info.list_path, suffix));
    }
  }

  if (shows_file_data(source.layout)) {
    doc.data = gather_page_data(list, source.layout, source.areas, source.plan);
  }
  write_page_start(doc, std::nullopt, index);
  write_head(doc);
  write_contents(doc);
  if (doc.data) write_newest(doc);
  if (!split) {
    write_filter(doc);
    for (std::size_t n = 0; n < chapters; ++n) write_group(doc, n);
  }
  if (source.trailer) write_trailer(doc, *source.trailer);
  write_page_end(doc, !split);

  // With "/split", a page for each chapter after the index.
  for (std::size_t n = 0; split && n < chapters; ++n) {
    doc.file.close();
    open_page(doc, doc.pages[n], error_code::split_file_is_input,
              error_code::cannot_create_split_file);
    write_page_start(doc, n, index);
    write_filter(doc);
    write_group(doc, n);
    write_page_end(doc, true);
  }

  html_statistics statistics = doc.statistics;
  statistics.replaced_bytes = static_cast<std::int64_t>(doc.replaced);
  statistics.code_page = doc.list_code_page.number();
  return statistics;
}

}  // namespace virlo
