// Errors: the one table of every code the program can end with.
//
// Every failure is fatal: it is raised once as a run_error, carrying its code,
// its message and the system's error number taken at the failing call, and
// caught in one place (run_main), which writes the report to standard error
// and turns the code into the exit status. Codes below 100 are faults in the
// content of the inputs, exceeded limits and exhausted memory; codes from 100
// on are failed file operations, whose reports add the system's text.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace virlo {

enum class error_code : int {
  name_not_found = 3,
  configuration_path_missing = 4,
  configuration_path_too_long = 5,
  list_path_too_long = 6,
  too_many_areas = 10,
  first_header_not_found = 18,
  list_is_wide_text = 19,
  no_areas = 20,
  group_without_size = 21,
  no_memory_for_descriptions = 23,
  no_memory_to_grow_description = 24,
  no_memory_to_escape = 25,
  too_many_symbols = 26,
  area_list_is_input = 41,
  group_list_is_input = 42,
  document_is_input = 43,
  split_file_is_input = 44,
  catalogue_is_input = 45,
  end_under_header = 50,
  end_in_intro = 51,
  end_before_entries = 52,
  too_many_group_links = 60,
  header_undefined = 61,
  name_line_undefined = 62,
  name_len_undefined = 64,
  files_line_undefined = 65,
  description_column_undefined = 66,
  description_column_too_small = 67,
  file_name_width_out_of_range = 68,
  continuation_indent_too_small = 69,
  too_many_skip_lines = 70,
  unknown_code_page = 71,
  file_name_column_out_of_range = 72,
  header_pattern_empty = 73,
  name_end_empty = 74,
  merge_areas_unknown = 75,
  date_format_invalid = 76,
  sizes_unknown = 77,
  link_without_name = 78,
  internal_error = 99,
  cannot_open_list = 102,
  no_file_position = 108,
  scan_read_failed = 109,
  cannot_create_document = 111,
  intro_read_failed = 112,
  entry_read_failed = 113,
  cannot_create_split_file = 115,
  cannot_create_catalogue = 116,
  head_start_read_failed = 117,
  head_read_failed = 119,
  cannot_create_group_list = 122,
  write_failed = 131,
  cannot_open_configuration = 201,
  configuration_read_failed = 209,
  trailer_read_failed = 210,
  name_line_read_failed = 212,
  first_entry_read_failed = 213,
  continuation_read_failed = 215,
  cannot_create_area_list = 222,
  files_line_read_failed = 223,
};

// What a code stands for. Only failed file operations carry the system's
// text for the error in their reports; they are the codes from 100 on.
enum class error_kind {
  content,          // a fault in the content of the configuration or the file list
  command_line,     // an argument the program cannot take
  output_is_input,  // an output file would replace an input
  changed_list,     // the file list changed between its two readings
  memory,           // memory ran out
  internal,         // a failure the program does not foresee
  file_operation,   // a file could not be opened, read, positioned or written
};

struct error_entry {
  error_code code;
  error_kind kind;
  // The message; each "{}" takes the next argument of the report.
  std::string_view message;
};

inline constexpr std::array error_table = {
    error_entry{error_code::name_not_found, error_kind::content,
                "invalid Area-Header: Name not found in Line {}\n{}"},
    error_entry{error_code::configuration_path_missing, error_kind::command_line,
                "missing name of the configuration file after /c"},
    error_entry{error_code::configuration_path_too_long, error_kind::command_line,
                "name of the configuration file too long: {}"},
    error_entry{error_code::list_path_too_long, error_kind::command_line,
                "name of the file list too long: {}"},
    error_entry{error_code::too_many_areas, error_kind::content, "too many Areas"},
    error_entry{error_code::first_header_not_found, error_kind::changed_list,
                "first Area-header not found in {}"},
    // The first argument is the form of the list, the second the name iconv
    // reads it by, the third the name of the list's code page.
    error_entry{error_code::list_is_wide_text, error_kind::content,
                "the list is {}; convert it, for example with `iconv -f {} -t {}`"},
    // The second argument, empty but where the configuration tells a likely
    // cause, is that cause on a line of its own.
    error_entry{error_code::no_areas, error_kind::content, "no Areas found in {} {}"},
    error_entry{error_code::group_without_size, error_kind::content, "no Areas in Group {}"},
    error_entry{error_code::no_memory_for_descriptions, error_kind::memory, "out of memory"},
    error_entry{error_code::no_memory_to_grow_description, error_kind::memory, "out of memory"},
    error_entry{error_code::no_memory_to_escape, error_kind::memory, "out of memory"},
    error_entry{error_code::too_many_symbols, error_kind::content,
                "too many symbols in description"},
    error_entry{error_code::area_list_is_input, error_kind::output_is_input,
                "cannot write {}: it is an input file"},
    error_entry{error_code::group_list_is_input, error_kind::output_is_input,
                "cannot write {}: it is an input file"},
    error_entry{error_code::document_is_input, error_kind::output_is_input,
                "cannot write {}: it is an input file"},
    error_entry{error_code::split_file_is_input, error_kind::output_is_input,
                "cannot write {}: it is an input file"},
    error_entry{error_code::catalogue_is_input, error_kind::output_is_input,
                "cannot write {}: it is an input file"},
    error_entry{error_code::end_under_header, error_kind::content, "unexpected end of file in {}"},
    error_entry{error_code::end_in_intro, error_kind::changed_list, "unexpected end of file in {}"},
    error_entry{error_code::end_before_entries, error_kind::changed_list,
                "unexpected end of file in {}"},
    error_entry{error_code::too_many_group_links, error_kind::content,
                "too many areas in the GROUPS section of {} (at most {})"},
    error_entry{error_code::header_undefined, error_kind::content,
                "beginning of Area Header undefined"},
    error_entry{error_code::name_line_undefined, error_kind::content, "NameLine undefined"},
    error_entry{error_code::name_len_undefined, error_kind::content, "NameLen undefined"},
    error_entry{error_code::files_line_undefined, error_kind::content, "FilesLine undefined"},
    error_entry{error_code::description_column_undefined, error_kind::content,
                "DescriptionColumn undefined"},
    error_entry{error_code::description_column_too_small, error_kind::content,
                "DescriptionColumn must be {} or more"},
    error_entry{error_code::file_name_width_out_of_range, error_kind::content,
                "FileNameWidth must be from 1 to {} (DescriptionColumn - 3)"},
    error_entry{error_code::continuation_indent_too_small, error_kind::content,
                "ContinuationIndent must be 1 or more"},
    error_entry{error_code::too_many_skip_lines, error_kind::content,
                "too many SKIP lines in {} (at most {})"},
    error_entry{error_code::unknown_code_page, error_kind::content,
                "CodePage {} unknown (known: {})"},
    error_entry{error_code::file_name_column_out_of_range, error_kind::content,
                "FileNameColumn must be from 1 to {}, the last column of the file name field"},
    error_entry{error_code::header_pattern_empty, error_kind::content,
                "HeaderPattern must not be empty"},
    error_entry{error_code::name_end_empty, error_kind::content, "NameEnd must not be empty"},
    error_entry{error_code::merge_areas_unknown, error_kind::content,
                "MergeAreas must be yes or no, not {}"},
    error_entry{error_code::date_format_invalid, error_kind::content,
                "DateFormat must hold a conversion such as %d, not {}"},
    error_entry{error_code::sizes_unknown, error_kind::content, "Sizes must be yes or no, not {}"},
    error_entry{error_code::link_without_name, error_kind::content,
                "Link must hold {name}, not {}"},
    error_entry{error_code::internal_error, error_kind::internal, "internal error: {}"},
    error_entry{error_code::cannot_open_list, error_kind::file_operation,
                "cannot open file {} or {}"},
    error_entry{error_code::no_file_position, error_kind::file_operation,
                "cannot get filepos in {}"},
    error_entry{error_code::scan_read_failed, error_kind::file_operation, "error reading file {}"},
    error_entry{error_code::cannot_create_document, error_kind::file_operation,
                "cannot open file {}"},
    error_entry{error_code::intro_read_failed, error_kind::file_operation, "error reading file {}"},
    error_entry{error_code::entry_read_failed, error_kind::file_operation, "error reading file {}"},
    error_entry{error_code::cannot_create_split_file, error_kind::file_operation,
                "cannot open file {}"},
    error_entry{error_code::cannot_create_catalogue, error_kind::file_operation,
                "cannot open file {}"},
    error_entry{error_code::head_start_read_failed, error_kind::file_operation,
                "error reading file {}"},
    error_entry{error_code::head_read_failed, error_kind::file_operation, "error reading file {}"},
    error_entry{error_code::cannot_create_group_list, error_kind::file_operation,
                "cannot open {} "},
    // The argument is ", disk full" when the system gives no reason, else empty.
    error_entry{error_code::write_failed, error_kind::file_operation, "error writing file{}"},
    error_entry{error_code::cannot_open_configuration, error_kind::file_operation,
                "cannot open file {} "},
    error_entry{error_code::configuration_read_failed, error_kind::file_operation,
                "error reading file {}"},
    error_entry{error_code::trailer_read_failed, error_kind::file_operation,
                "error reading file {}"},
    error_entry{error_code::name_line_read_failed, error_kind::file_operation,
                "error reading file {}"},
    error_entry{error_code::first_entry_read_failed, error_kind::file_operation,
                "error reading file {}"},
    error_entry{error_code::continuation_read_failed, error_kind::file_operation,
                "error reading file {}"},
    error_entry{error_code::cannot_create_area_list, error_kind::file_operation, "cannot open {} "},
    error_entry{error_code::files_line_read_failed, error_kind::file_operation,
                "error reading file {}"},
};

constexpr int code_number(error_code code) { return static_cast<int>(code); }

constexpr const error_entry* entry_of(int number) {
  for (const error_entry& entry : error_table) {
    if (code_number(entry.code) == number) return &entry;
  }
  return nullptr;
}

// Whether `number` is the code of an error in the table.
constexpr bool is_error_code(int number) { return entry_of(number) != nullptr; }

constexpr error_kind kind_of(error_code code) { return entry_of(code_number(code))->kind; }

// The message of `code` with its "{}" filled by `args` in order. The
// arguments are copied as they are: none is ever read as a format.
std::string error_message(error_code code, std::initializer_list<std::string_view> args);

// The error that ends a run: its code (the exit status), the formatted
// message, and the system's error number of the failed call (0: none).
struct run_error {
  int code = 0;
  std::string message;
  int library_error = 0;
};

// The error of `code` with its message, as fatal_error raises it, for a
// reader that hands a fault in the content back instead of ending the run.
run_error error_of(error_code code, std::initializer_list<std::string_view> args = {});

// Internal error 99 for a failure that the program does not foresee, `what`
// being what is known of it.
run_error internal_failure(std::string_view what);

// Ends the run with the numbered report of `code`, a content fault.
[[noreturn]] void fatal_error(error_code code, std::initializer_list<std::string_view> args = {});

// Ends the run with `error`, a fault found earlier and handed back.
[[noreturn]] void fatal(const run_error& error);

// Ends the run with the numbered report of `code`, a failed file operation;
// `library_error` is the system's error number, taken right after the
// failing call (0 when the failure has none).
[[noreturn]] void fatal_file_error(error_code code, int library_error,
                                   std::initializer_list<std::string_view> args = {});

// The exact bytes that standard error receives for `error`.
std::string error_report(const run_error& error);

// `value` in decimal, for the arguments of a report.
std::string decimal(std::int64_t value);

}  // namespace virlo
