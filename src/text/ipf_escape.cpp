#include "text/ipf_escape.h"

#include <new>

#include "run/diagnostics.h"

namespace virlo {
namespace {

// The longest symbol, "&colon.", replaces one character by seven.
constexpr std::size_t longest_symbol = 7;

}  // namespace

void ipf_escape_into(std::string_view text, int limit, std::string& out) {
  out.clear();
  if (text.empty()) return;
  try {
    out.reserve(text.size() * longest_symbol + 1);
  } catch (const std::bad_alloc&) {
    fatal_error(25, "out of memory");
  }
  char previous = '\n';  // the start of the text counts as the start of a line
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    const char* symbol = nullptr;
    if (c == '&') {
      symbol = "&amp.";
    } else if (c == ':') {
      symbol = "&colon.";
    } else if (c == '.' && previous == '\n') {
      symbol = "&per.";
    }
    previous = c;
    if (symbol == nullptr) continue;
    out.append(text.substr(start, i - start));
    out.append(symbol);
    start = i + 1;
  }
  out.append(text.substr(start));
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
