#include "text/ipf_escape.h"

#include <cstring>
#include <new>

#include "run/diagnostics.h"

namespace virlo {
namespace {

// The longest symbol, "&colon.", replaces one character by seven.
constexpr std::size_t longest_symbol = 7;

// The first `c` in [from, end), or `end`.
const char* find_byte(const char* from, const char* end, char c) {
  const void* found = std::memchr(from, c, static_cast<std::size_t>(end - from));
  return found ? static_cast<const char*>(found) : end;
}

}  // namespace

void ipf_escape_into(std::string_view text, int limit, std::string& out) {
  out.clear();
  if (text.empty()) return;
  try {
    out.reserve(text.size() * longest_symbol + 1);
  } catch (const std::bad_alloc&) {
    fatal_error(25, "out of memory");
  }
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  if (std::memchr(begin, '\n', text.size()) == nullptr) {
    // One line, as all texts of the file list are: only a "." in front needs
    // care, and the runs between the "&" and ":" are copied whole.
    const char* run = begin;
    if (*run == '.') {
      out.append("&per.");
      ++run;
    }
    const char* colon = find_byte(run, end, ':');
    const char* ampersand = find_byte(run, end, '&');
    while (colon != end || ampersand != end) {
      const char* special = colon < ampersand ? colon : ampersand;
      out.append(run, static_cast<std::size_t>(special - run));
      run = special + 1;
      if (special == colon) {
        out.append("&colon.");
        colon = find_byte(run, end, ':');
      } else {
        out.append("&amp.");
        ampersand = find_byte(run, end, '&');
      }
    }
    out.append(run, static_cast<std::size_t>(end - run));
  } else {
    char previous = '\n';  // the start of the text counts as the start of a line
    for (const char* p = begin; p != end; ++p) {
      char c = *p;
      if (c == '&') {
        out.append("&amp.");
      } else if (c == ':') {
        out.append("&colon.");
      } else if (c == '.' && previous == '\n') {
        out.append("&per.");
      } else {
        out.push_back(c);
      }
      previous = c;
    }
  }
  if (static_cast<long long>(out.size()) >= limit) {
    fatal_error(26, "too many symbols in description");
  }
}

void ipf_escape(std::string& text, int limit) {
  if (text.empty()) return;
  std::string escaped;
  ipf_escape_into(text, limit, escaped);
  text.swap(escaped);
}

}  // namespace virlo
