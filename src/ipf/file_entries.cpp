#include "ipf/file_entries.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>
#include <new>

#include "base/errors.h"
#include "base/text.h"
#include "ipf/fold_description.h"
#include "ipf/ipf_escape.h"

namespace virlo {
namespace {

// Doubles the writer's buffer; error 24 when that cannot be done.
void grow_description_buffer(entry_writer& writer) {
  try {
    if (writer.description_capacity > std::numeric_limits<std::int32_t>::max() / 2) {
      fatal_error(error_code::no_memory_to_grow_description);
    }
    writer.description_buffer.reserve(static_cast<std::size_t>(writer.description_capacity) * 2);
    writer.description_capacity *= 2;
  } catch (const std::bad_alloc&) {
    fatal_error(error_code::no_memory_to_grow_description);
  }
}

// Gathers the description of the entry just read from its continuation
// lines; the buffer doubles whenever it is more than half full.
void gather_description(entry_writer& writer, content_reader& content) {
  std::string& description = writer.description_buffer;
  content.gather_description(description, [&writer, &description] {
    if (description.size() > static_cast<std::size_t>(writer.description_capacity / 2)) {
      grow_description_buffer(writer);
    }
  });
}

// Writes a file entry's term, as write_escaped() with "\n:dt." before it
// would: a term, cut from one line, holds no line feed, so it is escaped
// straight after the tag.
void write_term(output_file& document, std::string_view term) {
  constexpr std::string_view tag = "\r\n:dt.";
  char* const out = document.reserve(tag.size() + escaped_room(term.size()));
  std::memcpy(out, tag.data(), tag.size());
  std::size_t line_feeds = 0;
  char* const end = escape_to(term, out + tag.size(), line_feeds);
  if (line_feeds != 0 || end - out - static_cast<std::ptrdiff_t>(tag.size()) >= line_limit) {
    // What write_escaped() says of it, and nothing written.
    write_escaped(document, "\n:dt.", term, line_limit);
    return;
  }
  document.commit(end);
}

// Most descriptions make one definition and hold no line feed, nor a blank
// at their start: they are escaped straight into the document, where a
// look at the result tells whether it is so. False, with nothing written,
// for any other.
bool write_short_description(entry_writer& writer, output_file& document,
                             std::int32_t& line_count) {
  const std::string& text = writer.description_buffer;
  // The escaped form is no shorter than the text.
  if (text.size() > piece_max || (!text.empty() && is_blank_or_control(text[0]))) return false;
  constexpr std::string_view definition = "\r\n:dd.";
  char* const out = document.reserve(definition.size() + escaped_room(text.size()));
  std::memcpy(out, definition.data(), definition.size());
  std::size_t line_feeds = 0;
  char* const end = escape_to(text, out + definition.size(), line_feeds);
  const auto escaped = static_cast<std::int32_t>(end - out - definition.size());
  // One piece, and not too long for the buffer (the general way says so).
  if (line_feeds != 0 || escaped > static_cast<std::int32_t>(piece_max) ||
      escaped >= writer.description_capacity) {
    return false;
  }
  description_statistics& statistics = writer.statistics;
  if (escaped > statistics.longest_escaped_description) {
    statistics.longest_escaped_description = escaped;
  }
  document.commit(end);
  line_count += 1;
  return true;
}

void write_description(entry_writer& writer, output_file& document, std::int32_t& line_count) {
  description_statistics& statistics = writer.statistics;
  auto length = static_cast<std::int32_t>(writer.description_buffer.size());
  if (length > statistics.longest_description) statistics.longest_description = length;
  if (write_short_description(writer, document, line_count)) return;
  bool holds_line_feed = false;
  const std::string_view escaped = ipf_escape_reusing(
      writer.description_buffer, writer.description_capacity, writer.escaped, holds_line_feed);
  auto escaped_length = static_cast<std::int32_t>(escaped.size());
  if (escaped_length > statistics.longest_escaped_description) {
    statistics.longest_escaped_description = escaped_length;
  }
  if (holds_line_feed) {
    fold_description(escaped, document, line_count);
  } else {
    fold_plain_description(escaped, document, line_count);
  }
}

}  // namespace

entry_writer create_entry_writer() {
  entry_writer writer;
  try {
    writer.description_buffer.reserve(initial_description_capacity);
  } catch (const std::bad_alloc&) {
    fatal_error(error_code::no_memory_for_descriptions);
  }
  writer.description_capacity = initial_description_capacity;
  return writer;
}

void write_file_entries(entry_writer& writer, content_reader& content, output_file& document,
                        std::int32_t& line_count) {
  entry_line entry;
  for (;;) {
    switch (content.next_entry(entry)) {
      case entry_kind::end:
        return;
      case entry_kind::blank:
      case entry_kind::skipped:
        break;
      case entry_kind::other:
        write_escaped(document, "\n:dt.", entry.text, line_limit, "\n:dd.");
        line_count += 2;
        break;
      case entry_kind::file_entry:
        writer.description_buffer.assign(entry.description);
        write_term(document, entry.term);
        line_count += 1;
        gather_description(writer, content);
        write_description(writer, document, line_count);
        break;
    }
  }
}

}  // namespace virlo
