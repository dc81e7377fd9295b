#include "ipf/file_entries.h"

#include <array>
#include <cstring>
#include <limits>
#include <new>

#include "ipf/fold_description.h"
#include "run/diagnostics.h"
#include "text/ipf_escape.h"
#include "text/trim.h"

namespace virlo {
namespace {

// Column 13 of a file entry line holds a blank.
constexpr std::size_t name_column_end = 13;

bool ends_area(std::string_view line, const run_settings& settings) {
  return begins_with(line, settings.header_tag) ||
         (!settings.trailer_tag.empty() && begins_with(line, settings.trailer_tag));
}

bool has_blank_at(std::string_view line, std::size_t column) {
  return line.size() >= column && line[column - 1] == ' ';
}

bool is_file_entry(std::string_view line, std::size_t description_column) {
  return !line.empty() && line[0] != ' ' && line[0] != '\n' &&
         has_blank_at(line, name_column_end) && has_blank_at(line, description_column - 1);
}

// A line as long as any line can be, of blanks only.
constexpr auto blank_line = [] {
  std::array<char, line_piece_max> blanks{};
  blanks.fill(' ');
  return blanks;
}();

// Whether `line` opens with the continuation prefix: blanks up to three
// columns before the description column. A prefix longer than any line
// opens none.
bool is_continuation(std::string_view line, std::size_t description_column) {
  std::size_t prefix = description_column - 3;
  return line.size() >= prefix && std::memcmp(line.data(), blank_line.data(), prefix) == 0;
}

void grow_description_buffer(entry_writer& writer) {
  try {
    if (writer.description_capacity > std::numeric_limits<std::int32_t>::max() / 2) {
      throw std::bad_alloc();
    }
    writer.description_buffer.reserve(static_cast<std::size_t>(writer.description_capacity) * 2);
    writer.description_capacity *= 2;
  } catch (const std::bad_alloc&) {
    fatal_error(24, "out of memory");
  }
}

// Appends the continuation lines that follow an entry to its description and
// leaves in `line` the line after them. False when the file list ended.
bool gather_continuations(entry_writer& writer, line_reader& list, std::string_view& line,
                          const run_settings& settings) {
  const auto column = static_cast<std::size_t>(settings.description_column);
  std::string& description = writer.description_buffer;
  for (;;) {
    if (!read_list_line(list, line, 215, settings.list_path)) return false;
    // No header or trailer test here: such a line, indented, continues the text.
    if (!is_continuation(line, column)) return true;
    description += ' ';
    if (line.size() >= column) description += skip_leading_blanks(line.substr(column - 1));
    trim_right(description);
    if (description.size() > static_cast<std::size_t>(writer.description_capacity / 2)) {
      grow_description_buffer(writer);
    }
  }
}

void write_description(entry_writer& writer, output_file& document, std::int32_t& line_count) {
  description_statistics& statistics = writer.statistics;
  auto length = static_cast<std::int32_t>(writer.description_buffer.size());
  if (length > statistics.longest_description) statistics.longest_description = length;
  ipf_escape_into(writer.description_buffer, writer.description_capacity, writer.escaped);
  auto escaped_length = static_cast<std::int32_t>(writer.escaped.size());
  if (escaped_length > statistics.longest_escaped_description) {
    statistics.longest_escaped_description = escaped_length;
  }
  fold_description(writer.escaped, document, line_count);
}

}  // namespace

entry_writer create_entry_writer() {
  entry_writer writer;
  try {
    writer.description_buffer.reserve(initial_description_capacity);
  } catch (const std::bad_alloc&) {
    fatal_error(23, "out of memory");
  }
  writer.description_capacity = initial_description_capacity;
  return writer;
}

void write_file_entries(entry_writer& writer, line_reader& list, output_file& document,
                        const run_settings& settings, std::int32_t& line_count) {
  const auto column = static_cast<std::size_t>(settings.description_column);
  std::string_view line;
  if (!read_list_line(list, line, 213, settings.list_path)) {
    fatal_error(52, concat("unexpected end of file in ", settings.list_path));
  }

  while (!ends_area(line, settings)) {
    if (is_file_entry(line, column)) {
      std::string_view trimmed = trim_right(line);
      if (trimmed.size() >= column) {
        writer.description_buffer.assign(trimmed.substr(column - 1));
      } else {
        writer.description_buffer.clear();
      }
      write_escaped(document, "\n:dt.", trimmed.substr(0, column - 2), line_limit);
      line_count += 1;
      bool more = gather_continuations(writer, list, line, settings);
      write_description(writer, document, line_count);
      if (!more) return;
      continue;
    }

    std::string_view trimmed = trim_right(line);
    if (!trimmed.empty()) {
      write_escaped(document, "\n:dt.", trimmed, line_limit, "\n:dd.");
      line_count += 2;
    }
    if (!read_list_line(list, line, 113, settings.list_path)) return;
  }
}

}  // namespace virlo
