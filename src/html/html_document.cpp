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
#include "html/html_escape.h"
#include "html/html_page.h"
#include "io/code_page.h"
#include "reading/content_reader.h"
#include "reading/list_rules.h"

namespace virlo {
namespace {

// The room a description has before it first grows.
constexpr std::size_t initial_description_capacity = 512;

// A group as the document shows it: the areas of the table that it writes,
// in order.
struct group_section {
  std::size_t first = 0;           // the area that opens it
  std::vector<std::size_t> areas;  // the areas it writes, the first among them
  std::size_t first_anchor = 0;    // the anchor number of its first area
  std::string page;                // with "/split": the file name of its page
};

// The state of the pages while they are written; lives for one document.
struct html_writer {
  html_writer(file_list& list, const html_source& source, output_file& file, console& out,
              code_page page)
      : content(list, source.layout, source.observer),
        source(source),
        file(file),
        out(out),
        page(page) {}

  content_reader content;
  const html_source& source;
  output_file& file;
  console& out;
  const code_page page;
  std::size_t replaced = 0;  // bytes written as U+FFFD
  html_statistics statistics;
  std::string description;  // the description being gathered
};

code_page load_code_page(const list_layout& layout) {
  const std::int32_t number = layout.code_page.value_or(default_code_page);
  std::optional<code_page> page = code_page::load(number);
  if (!page) {
    fatal_error(error_code::unknown_code_page, {decimal(number), known_code_pages_text()});
  }
  return *page;
}

// The group sections by the rules of the IPF document: a section begins
// where the group name changes (letter case not counting), and "/nu" leaves
// out the areas of the undefined group as it is spelt there.
std::vector<group_section> plan_sections(const area_table& areas, const options& opts) {
  std::vector<group_section> sections;
  std::size_t anchor = 1;
  for (std::size_t i = 0; i < areas.size(); ++i) {
    const area_entry& area = areas[i];
    if (opts.omit_undefined && area.group_name == undefined_group) continue;
    if (sections.empty() ||
        compare_nocase(areas[sections.back().first].group_name, area.group_name) != 0) {
      if (area.group_size == 0) fatal_error(error_code::group_without_size, {area.group_name});
      sections.push_back({i, {}, anchor, {}});
    }
    sections.back().areas.push_back(i);
    ++anchor;
  }
  return sections;
}

const std::string& group_name_of(const html_writer& w, const group_section& section) {
  return w.source.areas[section.first].group_name;
}

// Text of the file list: names, lines, terms, descriptions.
std::size_t write_list_text(html_writer& w, std::string_view text) {
  return write_html_text(w.file, text, text_source{w.page}, w.replaced);
}

// Text of the command line or the system: the system name, the date.
void write_given_text(html_writer& w, std::string_view text) {
  write_html_text(w.file, text, given_text_source(text, w.page), w.replaced);
}

// A <pre> block of lines of the list, opened at its first line with text.
// Empty lines before that and at its end are left out: they would only
// widen the block.
struct line_block {
  std::string_view open_tag;
  bool open = false;
  std::size_t held_blank_lines = 0;  // written once a line with text follows
};

void add_line(html_writer& w, line_block& block, std::string_view line) {
  std::string_view text = trim_right(line);
  if (text.empty()) {
    if (block.open) ++block.held_blank_lines;
    return;
  }
  if (!block.open) {
    // A browser drops the line end right after <pre>; the first line is
    // written after one, so that it may begin with blanks.
    write_out(w.file, block.open_tag, "\n");
    block.open = true;
  } else {
    for (; block.held_blank_lines > 0; --block.held_blank_lines) write_out(w.file, "\n");
    write_out(w.file, "\n");
  }
  write_list_text(w, text);
}

void end_block(html_writer& w, const line_block& block) {
  if (block.open) write_out(w.file, "</pre>\n");
}

void open_page(html_writer& w, const std::string& name, error_code is_input,
               error_code cannot_create) {
  create_output(w.file, name, w.source.inputs, is_input, cannot_create);
  w.out.print("\n creating ", name);
  w.out.flush();
}

// The title of the list: "Filelist of NAME", with "/d" and a date ", DATE".
void write_title_text(html_writer& w) {
  write_out(w.file, "Filelist of ");
  write_given_text(w, w.source.opts.plain_system_name);
  const std::optional<std::string>& date = w.source.info.plain_title_date;
  if (w.source.opts.date_in_title && date) {
    write_out(w.file, ", ");
    write_given_text(w, *date);
  }
}

// A link to the page of `section` (with "/split") as the first part of an
// address; empty on a single page.
std::string page_link(const group_section& section) { return url_escaped(section.page); }

// Doctype, head and page header. On a group's own page, `group` is its
// section, between the sections before and after it.
void write_page_start(html_writer& w, const std::vector<group_section>& sections,
                      const group_section* group, const std::string& index) {
  write_out(w.file, "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n",
            "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n",
            "<meta name=\"generator\" content=\"VIRLO ", version_text, "\">\n<title>");
  if (group != nullptr) {
    write_list_text(w, group_name_of(w, *group));
    write_out(w.file, " - ");
  }
  write_title_text(w);
  write_out(w.file, "</title>\n<style>\n", page_style(), "</style>\n</head>\n<body>\n<header>\n",
            "<h1>Filelist of ");
  write_given_text(w, w.source.opts.plain_system_name);
  write_out(w.file, "</h1>\n");
  const std::optional<std::string>& date = w.source.info.plain_title_date;
  if (w.source.opts.date_in_title && date) {
    write_out(w.file, "<p class=\"date\">as of ");
    write_given_text(w, *date);
    write_out(w.file, "</p>\n");
  }
  if (group != nullptr) {
    write_out(w.file, "<nav class=\"pages\" aria-label=\"Pages\">\n<a href=\"", url_escaped(index),
              "#contents\">Contents</a>\n");
    const std::size_t at = static_cast<std::size_t>(group - sections.data());
    if (at > 0) {
      write_out(w.file, "<a rel=\"prev\" href=\"", page_link(sections[at - 1]), "\">&larr; ");
      write_list_text(w, group_name_of(w, sections[at - 1]));
      write_out(w.file, "</a>\n");
    }
    if (at + 1 < sections.size()) {
      write_out(w.file, "<a rel=\"next\" href=\"", page_link(sections[at + 1]), "\">");
      write_list_text(w, group_name_of(w, sections[at + 1]));
      write_out(w.file, " &rarr;</a>\n");
    }
    write_out(w.file, "</nav>\n");
  }
  write_out(w.file, "</header>\n<main>\n");
}

void write_head(html_writer& w) {
  line_block block{"<pre class=\"head\">"};
  w.content.start_head();
  for (std::string_view line; w.content.next_head_line(line);) add_line(w, block, line);
  end_block(w, block);
}

// The table of contents: each group with the links to its areas.
void write_contents(html_writer& w, const std::vector<group_section>& sections) {
  write_out(w.file, "<nav class=\"toc\" id=\"contents\" aria-label=\"Contents\">\n",
            "<h2>Contents</h2>\n");
  if (!sections.empty()) write_out(w.file, "<ul>\n");
  for (std::size_t n = 0; n < sections.size(); ++n) {
    const group_section& section = sections[n];
    const std::string page = page_link(section);
    write_out(w.file, "<li><a href=\"", page);
    if (page.empty()) write_out(w.file, "#g", n + 1);
    write_out(w.file, "\">");
    write_list_text(w, group_name_of(w, section));
    write_out(w.file, "</a> <span class=\"count\">", section.areas.size(),
              section.areas.size() == 1 ? " area" : " areas", "</span>\n<ul>\n");
    for (std::size_t k = 0; k < section.areas.size(); ++k) {
      write_out(w.file, "<li><a href=\"", page, "#a", section.first_anchor + k, "\">");
      write_list_text(w, w.source.areas[section.areas[k]].area_name);
      write_out(w.file, "</a></li>\n");
    }
    write_out(w.file, "</ul></li>\n");
  }
  if (!sections.empty()) write_out(w.file, "</ul>\n");
  write_out(w.file, "</nav>\n");
}

// The filter box: hidden until the script shows it, so that a page without
// scripts shows no box that does nothing.
void write_filter(html_writer& w) {
  write_out(w.file, "<div id=\"filter\" role=\"search\" hidden>\n<label for=\"q\">Filter</label>\n",
            "<input type=\"search\" id=\"q\" placeholder=\"file name or words of the description\" "
            "autocomplete=\"off\">\n<span id=\"shown\" aria-live=\"polite\"></span>\n</div>\n");
}

// The term of a file entry as the list shows it, the file name in bold.
void write_term(html_writer& w, std::string_view term) {
  const std::size_t width = name_blank_column(w.source.layout) - 1;
  std::string_view name = trim_right(term.substr(0, width));
  write_out(w.file, "<b>");
  write_list_text(w, name);
  write_out(w.file, "</b>");
  write_list_text(w, term.substr(name.size()));
}

// The description of the entry just read: its first part and the text of
// each continuation line, one blank before each, as the IPF document joins
// them, but whole, never cut into pieces.
void gather_description(html_writer& w, std::string_view first_part) {
  try {
    w.description.assign(first_part);
    for (std::string_view text; w.content.next_continuation(text);) {
      w.description += ' ';
      w.description += text;
      // Drops the line end and, when the line added no text, the blank.
      trim_right_in_place(w.description);
    }
  } catch (const std::bad_alloc&) {
    fatal_error(error_code::no_memory_to_grow_description);
  }
}

void write_description(html_writer& w) {
  html_statistics& statistics = w.statistics;
  const auto length = static_cast<std::int64_t>(w.description.size());
  if (length > statistics.longest_description) statistics.longest_description = length;
  // Leading blanks and control characters are left out, as in the IPF
  // document.
  const auto written =
      static_cast<std::int64_t>(write_list_text(w, skip_leading_blanks(w.description)));
  if (written > statistics.longest_written_description) {
    statistics.longest_written_description = written;
  }
}

// The area's entries as the rows of a table: a file entry as its term and
// its description, any other line across both columns. An area without
// entries has no table.
void write_entries(html_writer& w) {
  bool table_open = false;
  auto open_table = [&] {
    if (!table_open) write_out(w.file, "<table>\n");
    table_open = true;
  };
  entry_line entry;
  for (;;) {
    switch (w.content.next_entry(entry)) {
      case entry_kind::end:
        if (table_open) write_out(w.file, "</table>\n");
        return;
      case entry_kind::blank:
      case entry_kind::skipped:
        break;
      case entry_kind::other:
        open_table();
        write_out(w.file, "<tr class=\"x\"><td colspan=\"2\">");
        write_list_text(w, entry.text);
        write_out(w.file, "</td></tr>\n");
        break;
      case entry_kind::file_entry:
        open_table();
        write_out(w.file, "<tr><td class=\"t\">");
        write_term(w, entry.term);
        write_out(w.file, "</td><td>");
        gather_description(w, entry.description);
        write_description(w);
        write_out(w.file, "</td></tr>\n");
        break;
    }
  }
}

void write_area(html_writer& w, const area_entry& area, std::size_t anchor) {
  write_out(w.file, "<section class=\"area\" id=\"a", anchor, "\">\n<h3>");
  write_list_text(w, area.area_name);
  write_out(w.file, "</h3>\n");
  // The intro: the header line and the lines after it, up to the files.
  line_block intro{"<pre class=\"intro\">"};
  w.content.start_area(area);
  for (std::string_view line; w.content.next_intro_line(line);) add_line(w, intro, line);
  end_block(w, intro);
  write_entries(w);
  write_out(w.file, "</section>\n");
}

void write_group(html_writer& w, const group_section& section, std::size_t number) {
  const area_table& areas = w.source.areas;
  write_out(w.file, "<section class=\"group\" id=\"g", number, "\">\n<h2>");
  write_list_text(w, group_name_of(w, section));
  write_out(w.file, "</h2>\n<p class=\"areas\">", section.areas.size(),
            section.areas.size() == 1 ? " area: " : " areas: ");
  for (std::size_t k = 0; k < section.areas.size(); ++k) {
    write_out(w.file, k == 0 ? "" : ", ", "<a href=\"#a", section.first_anchor + k, "\">");
    write_list_text(w, areas[section.areas[k]].area_name);
    write_out(w.file, "</a>");
  }
  write_out(w.file, "</p>\n");
  for (std::size_t k = 0; k < section.areas.size(); ++k) {
    write_area(w, areas[section.areas[k]], section.first_anchor + k);
  }
  write_out(w.file, "</section>\n");
}

void write_trailer(html_writer& w, const line_position& trailer) {
  write_out(w.file, "<section class=\"trailer\" id=\"trailer\">\n<h2>Trailer</h2>\n");
  line_block block{"<pre class=\"trailer\">"};
  w.content.start_trailer(trailer);
  for (std::string_view line; w.content.next_trailer_line(line);) add_line(w, block, line);
  end_block(w, block);
  write_out(w.file, "</section>\n");
}

// The credit line, and the filter's script on a page with files.
void write_page_end(html_writer& w, bool with_filter) {
  write_out(w.file, "</main>\n<footer>\n<p>Made with VIRLO ", version_text,
            ", a converter of mailbox file lists into online documents.\n",
            "Questions about the files listed here: please ask the sysop of the system that "
            "published this list.</p>\n</footer>\n");
  if (with_filter) write_out(w.file, "<script>\n", filter_script(), "</script>\n");
  write_out(w.file, "</body>\n</html>\n");
}

}  // namespace

html_statistics write_html_document(file_list& list, const html_source& source,
                                    output_file& document, console& out) {
  html_writer w(list, source, document, out, load_code_page(source.layout));
  try {
    w.description.reserve(initial_description_capacity);
  } catch (const std::bad_alloc&) {
    fatal_error(error_code::no_memory_for_descriptions);
  }
  const bool split = source.opts.split_document;
  const std::string index = document_name_of(source.info.list_path, ".html");
  open_page(w, index, error_code::document_is_input, error_code::cannot_create_document);
  std::vector<group_section> sections = plan_sections(source.areas, source.opts);
  if (split) {
    for (std::size_t n = 0; n < sections.size(); ++n) {
      char suffix[32];
      std::snprintf(suffix, sizeof suffix, "-%02zu.html", n + 1);
      sections[n].page = document_name_of(source.info.list_path, suffix);
    }
  }

  write_page_start(w, sections, nullptr, index);
  write_head(w);
  write_contents(w, sections);
  if (!split) {
    write_filter(w);
    for (std::size_t n = 0; n < sections.size(); ++n) write_group(w, sections[n], n + 1);
  }
  if (source.trailer) write_trailer(w, *source.trailer);
  write_page_end(w, !split);

  // With "/split", a page for each group after the index.
  for (std::size_t n = 0; split && n < sections.size(); ++n) {
    w.file.close();
    open_page(w, sections[n].page, error_code::split_file_is_input,
              error_code::cannot_create_split_file);
    write_page_start(w, sections, &sections[n], index);
    write_filter(w);
    write_group(w, sections[n], n + 1);
    write_page_end(w, true);
  }

  html_statistics statistics = w.statistics;
  statistics.replaced_bytes = static_cast<std::int64_t>(w.replaced);
  statistics.code_page = w.page.number();
  return statistics;
}

}  // namespace virlo
