/*
 * Turns an error code and its arguments into a run_error, throws it, and formats one as the text
 * of a report. Message texts come from error_table by way of error_message, which error_of and
 * fatal_file_error both use; the fatal functions do nothing but throw, so the error reaches its
 * handler by stack unwinding. The table's order and kinds are checked at compile time.
 */
#include "base/errors.h"

#include <cstring>

#include "base/text.h"

namespace virlo {
namespace {

constexpr bool table_is_sound() {
  for (std::size_t i = 0; i < error_table.size(); ++i) {
    const error_entry& entry = error_table[i];
    // Strictly ascending codes also rule out duplicates, so entry_of, which stops at the first
    // match, finds the only entry of a code.
    if (i > 0 && code_number(error_table[i - 1].code) >= code_number(entry.code)) return false;
    // Failed file operations, and only they, have the codes from 100 on.
    if ((entry.kind == error_kind::file_operation) != (code_number(entry.code) >= 100)) {
      return false;
    }
  }
  return true;
}
static_assert(table_is_sound(), "one entry per code, in ascending order, file operations from 100");

}  // namespace

std::string error_message(error_code code, std::initializer_list<std::string_view> args) {
  std::string_view format = entry_of(code_number(code))->message;
  std::string message;
  const std::string_view* arg = args.begin();
  // Only the exact pair "{}" is filled, so the "{name}" in the message about Link stays; a "{}"
  // inside an argument is never searched.
  for (std::size_t at = format.find("{}"); at != std::string_view::npos; at = format.find("{}")) {
    message.append(format.substr(0, at));
    // A placeholder without an argument becomes empty text; surplus arguments are dropped.
    if (arg != args.end()) message.append(*arg++);
    format.remove_prefix(at + 2);
  }
  message.append(format);
  return message;
}

run_error error_of(error_code code, std::initializer_list<std::string_view> args) {
  return {code_number(code), error_message(code, args), 0};
}

run_error internal_failure(std::string_view what) {
  return error_of(error_code::internal_error, {what});
}

void fatal_error(error_code code, std::initializer_list<std::string_view> args) {
  throw error_of(code, args);
}

void fatal(const run_error& error) { throw error; }

void fatal_file_error(error_code code, int library_error,
                      std::initializer_list<std::string_view> args) {
  throw run_error{code_number(code), error_message(code, args), library_error};
}

std::string error_report(const run_error& error) {
  std::string report = concat("\n error ", error.code, ": ", error.message);
  // Only failures of file operations carry the system's text for the error.
  const error_entry* entry = entry_of(error.code);
  // The null test is needed because run_error holds a plain int, which need not be in the table.
  if (entry != nullptr && entry->kind == error_kind::file_operation && error.library_error != 0) {
    report += concat("\n ", std::strerror(error.library_error), "\n");
  }
  return report;
}

std::string decimal(std::int64_t value) { return concat(value); }

}  // namespace virlo
