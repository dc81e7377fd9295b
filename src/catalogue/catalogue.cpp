/*
 * Walks a file list in the order of its document plan and hands what it reads, piece by piece, to
 * a catalogue_handler. One catalogue_writer carries the state of the walk: the reader that moves
 * through the list, the handler, the code page, the counts, and strings reused from entry to
 * entry. The functions for the top, head, groups and trailer write members, so they must run
 * inside the object that read_catalogue opens. write_catalogue makes the same walk with a handler
 * that sends the calls through rapidjson into a buffered file, and that buffer must be emptied
 * before the file is closed.
 */
#include "catalogue/catalogue.h"

#include <rapidjson/writer.h>

#include <array>
#include <new>
#include <string>
#include <string_view>

#include "base/errors.h"
#include "base/file_names.h"
#include "base/text.h"
#include "io/code_page.h"
#include "io/file_date.h"
#include "io/output_file.h"
#include "reading/entry_fields.h"
#include "reading/list_rules.h"

namespace virlo {
namespace {

// The writer's output: the catalogue file, through a buffer of its own so
// that the writer's single characters do not each reach the file.
class json_output {
 public:
  using Ch = char;
  explicit json_output(output_file& file) : file_(file) {}
  json_output(const json_output&) = delete;
  json_output& operator=(const json_output&) = delete;

  // Put, Flush and Ch are what rapidjson's Writer asks of an output stream. The buffer is emptied
  // as soon as it is full, so there is room for one character on entry: with used_ at 65535, c
  // takes the last place, used_ becomes 65536 and Flush sets it back to 0.
  void Put(char c) {
    buffer_[used_++] = c;
    if (used_ == buffer_.size()) Flush();
  }
  void Flush() {
    file_.put(std::string_view(buffer_.data(), used_));
    used_ = 0;
  }

 private:
  output_file& file_;
  std::array<char, 1 << 16> buffer_{};
  std::size_t used_ = 0;
};

// The catalogue's calls written as JSON text into the file.
class json_file_handler final : public catalogue_handler {
 public:
  explicit json_file_handler(output_file& file) : output_(file), writer_(output_) {}

  void start_object() override { writer_.StartObject(); }
  void end_object() override { writer_.EndObject(); }
  void start_array() override { writer_.StartArray(); }
  void end_array() override { writer_.EndArray(); }
  // The length goes along because a string_view need not end in a zero byte.
  void key(std::string_view name) override {
    writer_.Key(name.data(), static_cast<rapidjson::SizeType>(name.size()));
  }
  void string(std::string_view text) override {
    writer_.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
  }
  void number(std::int64_t value) override { writer_.Int64(value); }
  void null() override { writer_.Null(); }

  // To be called after the last JSON call and before anything else is put into the file directly;
  // otherwise the end of the text is missing or stands in the wrong place.
  void flush() { output_.Flush(); }

 private:
  // Declared before writer_, since members are built in this order and writer_ keeps a pointer to
  // output_.
  json_output output_;
  rapidjson::Writer<json_output> writer_;
};

// The state of one walk. It refers to the source, the handler and the code page without owning
// them, so all three must outlive it.
struct catalogue_writer {
  catalogue_writer(file_list& list, const document_source& source, catalogue_handler& json,
                   const code_page& page)
      : content(list, source.layout), source(source), json(json), page(page) {}

  content_reader content;
  const document_source& source;
  catalogue_handler& json;
  const code_page& page;
  catalogue_statistics statistics;
  std::string text;         // a text of the list in UTF-8, reused
  std::string description;  // the description being gathered
  entry_fields fields;
  std::string file_name;  // of fields, kept: gathering reads on past the entry's line
  file_address address;
};

void key(catalogue_writer& doc, std::string_view name) { doc.json.key(name); }

void plain_string(catalogue_writer& doc, std::string_view text) { doc.json.string(text); }

// Text of the list, converted from its code page.
void list_string(catalogue_writer& doc, std::string_view text) {
  // append_utf8 adds to the string, so the last text has to go first. For the same reason `text`
  // must not be a view of doc.text.
  doc.text.clear();
  doc.statistics.replaced_bytes += static_cast<std::int64_t>(doc.page.append_utf8(text, doc.text));
  plain_string(doc, doc.text);
}

// Text of the command line, which is UTF-8 already where it is well formed.
void given_string(catalogue_writer& doc, std::string_view text) {
  // Bytes that are not well-formed UTF-8 are taken to be in the list's code page, so they also
  // count towards replaced_bytes.
  if (is_utf8_text(text)) {
    plain_string(doc, text);
  } else {
    list_string(doc, text);
  }
}

// With the system name "Alpha" and a title date "1 May", the title is "Filelist of Alpha, 1 May";
// without the option or without a date found, it ends after the name.
void write_top(catalogue_writer& doc) {
  const document_source& source = doc.source;
  key(doc, "title");
  std::string title = "Filelist of " + source.opts.plain_system_name;
  if (source.opts.date_in_title && source.info.plain_title_date) {
    title += ", " + *source.info.plain_title_date;
  }
  given_string(doc, title);
  key(doc, "system");
  given_string(doc, source.opts.plain_system_name);
  key(doc, "date");
  calendar_date date;
  // The date asked for is that of the list file itself. A failure here ends nothing: the member
  // stays and its value is null.
  if (query_file_date(source.info.list_path, date) == 0) {
    std::string text;
    append_iso_date(text, {date.year, date.month, date.day});
    plain_string(doc, text);
  } else {
    doc.json.null();
  }
}

void write_lines_of_head(catalogue_writer& doc) {
  key(doc, "head");
  doc.json.start_array();
  doc.content.start_head();
  for (std::string_view line; doc.content.next_head_line(line);) {
    list_string(doc, without_line_end(line));
  }
  doc.json.end_array();
}

// Takes an entry the reader has just given and moves the reader on over its continuation lines, so
// whatever is needed of the entry's own line is saved before gather_description.
void write_file(catalogue_writer& doc, const entry_line& entry, const area_entry& area) {
  read_entry_fields(entry.term, doc.source.layout, doc.fields);
  doc.file_name.assign(doc.fields.name);
  try {
    doc.description.assign(entry.description);
  } catch (const std::bad_alloc&) {
    fatal_error(error_code::no_memory_to_grow_description);
  }
  const std::int64_t line = entry.line_number;
  doc.content.gather_description(doc.description, [] {});
  doc.json.start_object();
  key(doc, "name");
  list_string(doc, doc.file_name);
  key(doc, "size");
  // A missing size or date is written as null, so both members are there for each file; "url"
  // below is left out altogether when there is no link.
  if (doc.fields.size) {
    doc.json.number(*doc.fields.size);
  } else {
    doc.json.null();
  }
  key(doc, "date");
  if (doc.fields.date) {
    doc.text.clear();
    append_iso_date(doc.text, *doc.fields.date);
    plain_string(doc, doc.text);
  } else {
    doc.json.null();
  }
  key(doc, "fields");
  list_string(doc, doc.fields.further);
  key(doc, "description");
  // Trimmed while still in the list's own bytes, after the joining, so blanks within the joined
  // text stay.
  list_string(doc, trim_right(skip_leading_blanks(doc.description)));
  if (doc.source.layout.link) {
    key(doc, "url");
    doc.text.clear();
    doc.address.append(doc.text, *doc.source.layout.link, doc.file_name, area.area_name, doc.page);
    plain_string(doc, doc.text);
  }
  key(doc, "line");
  doc.json.number(line);
  doc.json.end_object();
  ++doc.statistics.files;
}

// An area: its name, intro, files and the other lines among them.
void write_area(catalogue_writer& doc, const area_entry& area) {
  // The reader gives the intro first and then the entries, so both loops must run to their end in
  // this order.
  doc.json.start_object();
  key(doc, "name");
  list_string(doc, area.area_name);
  key(doc, "intro");
  doc.json.start_array();
  doc.content.start_area(area);
  for (std::string_view line; doc.content.next_intro_line(line);) {
    list_string(doc, without_line_end(line));
  }
  doc.json.end_array();
  key(doc, "files");
  doc.json.start_array();
  entry_line entry;
  std::int64_t others = 0;
  for (entry_kind kind; (kind = doc.content.next_entry(entry)) != entry_kind::end;) {
    if (kind == entry_kind::file_entry) write_file(doc, entry, area);
    // The comparison adds 1 for an other line and 0 for the rest: a file, an other line and a file
    // leave `others` at 1.
    others += kind == entry_kind::other;
  }
  doc.json.end_array();
  // The other lines are read again, after the files, so that no area's
  // lines are ever held in memory.
  key(doc, "other");
  doc.json.start_array();
  // The second reading is spared when the first met no other line or the handler wants none; the
  // array is still written, empty.
  if (others > 0 && doc.json.wants_other_lines()) {
    doc.content.start_area(area);
    // The body is empty on purpose: the intro is already written, but must be read past to reach
    // the entries.
    for (std::string_view line; doc.content.next_intro_line(line);) {
    }
    for (entry_kind kind; (kind = doc.content.next_entry(entry)) != entry_kind::end;) {
      if (kind != entry_kind::other) continue;
      doc.json.start_object();
      key(doc, "line");
      doc.json.number(entry.line_number);
      key(doc, "text");
      list_string(doc, entry.text);
      doc.json.end_object();
    }
  }
  doc.json.end_array();
  doc.json.end_object();
}

void write_groups(catalogue_writer& doc) {
  const document_plan& plan = doc.source.plan;
  key(doc, "groups");
  doc.json.start_array();
  for (std::size_t n = 0; n < plan.chapters.size(); ++n) {
    const plan_chapter& chapter = plan.chapters[n];
    doc.json.start_object();
    key(doc, "name");
    list_string(doc, opening_area(plan, doc.source.areas, n).group_name);
    key(doc, "areas");
    doc.json.start_array();
    // end_section is one past the last: 2 and 5 give sections 2, 3 and 4. A section holds an index
    // into the source's areas, not the area itself.
    for (std::size_t s = chapter.first_section; s < chapter.end_section; ++s) {
      write_area(doc, doc.source.areas[plan.sections[s].area]);
    }
    doc.json.end_array();
    doc.json.end_object();
  }
  doc.json.end_array();
}

void write_trailer(catalogue_writer& doc) {
  key(doc, "trailer");
  doc.json.start_array();
  // A list without a trailer gives an empty array, so the member is present either way.
  if (doc.source.trailer) {
    doc.content.start_trailer(*doc.source.trailer);
    for (std::string_view line; doc.content.next_trailer_line(line);) {
      list_string(doc, without_line_end(line));
    }
  }
  doc.json.end_array();
}

catalogue_statistics read_catalogue(file_list& list, const document_source& source,
                                    catalogue_handler& handler, const code_page& page) {
  catalogue_writer doc(list, source, handler, page);
  doc.json.start_object();
  write_top(doc);
  write_lines_of_head(doc);
  write_groups(doc);
  write_trailer(doc);
  doc.json.end_object();
  return doc.statistics;
}

}  // namespace

catalogue_statistics write_catalogue(file_list& list, const document_source& source,
                                     output_file& file, console& out) {
  // Looked up before the output is created, so that a code page that cannot be had leaves no new
  // file behind.
  const code_page page = list_code_page(source.layout);
  const std::string name = document_name_of(source.info.list_path, ".json");
  create_output(file, name, source.inputs, error_code::catalogue_is_input,
                error_code::cannot_create_catalogue);
  out.print("\n creating ", name);
  out.flush();
  json_file_handler json(file);
  const catalogue_statistics statistics = read_catalogue(list, source, json, page);
  // The newline below goes to the file past the handler's buffer, so the buffer has to be emptied
  // first.
  json.flush();
  write_out(file, "\n");
  file.close();
  return statistics;
}

catalogue_statistics read_catalogue(file_list& list, const document_source& source,
                                    catalogue_handler& handler) {
  // The code page is a temporary that lives until the inner call returns, which is as long as the
  // walk refers to it.
  return read_catalogue(list, source, handler, list_code_page(source.layout));
}

}  // namespace virlo
