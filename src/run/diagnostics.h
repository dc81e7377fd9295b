// Errors, the usage screen and the end of a run.
//
// Every failure of the program is fatal: it is raised once as a run_error,
// carrying the numbered report, and caught in one place (run_main), which
// writes the report to standard error and turns the code into the exit status.
#pragma once

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <type_traits>

namespace virlo {

// The version shown on the usage screen and in the headings of every output.
inline constexpr std::string_view version_text = "1.1";

// The error that ends a run: its code (the exit status), the formatted
// message, and the library's error number taken where the failure happened.
struct run_error {
  int code;
  std::string message;
  int library_error;
};

// Ends the run with a numbered report. `library_error` is the error number of
// the failed operation; it is shown only for codes of 100 and above, and
// defaults to errno as it stands at the call.
[[noreturn]] void fatal_error(int code, std::string message, int library_error = errno);

// The exact bytes that standard error receives for `error`.
std::string error_report(const run_error& error);

// The usage screen, as printed when the program is started without arguments.
std::string usage_screen();

// Appends the text of each part: strings as they are, integers in decimal.
inline void append_text(std::string& out, std::string_view part) { out.append(part); }
template <typename Int>
requires std::is_integral_v<Int>
void append_text(std::string& out, Int value) {
  char digits[24];
  int length = std::snprintf(digits, sizeof digits, "%lld", static_cast<long long>(value));
  out.append(digits, static_cast<std::size_t>(length));
}

// Builds a message from its parts; never interprets any of them as a format.
template <typename... Parts>
std::string concat(const Parts&... parts) {
  std::string out;
  (append_text(out, parts), ...);
  return out;
}

}  // namespace virlo
