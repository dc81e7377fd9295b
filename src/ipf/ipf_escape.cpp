#include "ipf/ipf_escape.h"

#include <cstring>
#include <new>

#include "base/byte_scan.h"
#include "base/errors.h"

namespace virlo {
namespace {

char* put_symbol(char* out, std::string_view symbol) {
  std::memcpy(out, symbol.data(), symbol.size());
  return out + symbol.size();
}

// Writes the escaped form of `text` to `out` (room: escaped_room) and gives
// back its end. Each line feed is written as a line feed, or with `crlf` as
// CR LF; `line_feeds` counts them. Runs between the characters that change
// are copied a block at a time.
template <bool crlf>
char* escape_text(std::string_view text, char* out, std::size_t& line_feeds) {
  const char* in = text.data();
  const char* const end = in + text.size();
  // The start of the text counts as the start of a line.
  if (in < end && *in == '.') {
    out = put_symbol(out, "&per.");
    ++in;
  }
  return copy_runs<':', '&', '\n'>(in, end, out,
                                   [&line_feeds](const char*& at, const char* stop, char* to) {
                                     const char c = *at++;
                                     if (c == ':') return put_symbol(to, "&colon.");
                                     if (c == '&') return put_symbol(to, "&amp.");
                                     if constexpr (crlf) *to++ = '\r';
                                     *to++ = '\n';
                                     ++line_feeds;
                                     if (at < stop && *at == '.') {
                                       to = put_symbol(to, "&per.");
                                       ++at;
                                     }
                                     return to;
                                   });
}

[[noreturn]] void escaped_too_long() { fatal_error(error_code::too_many_symbols); }

// Writes `part` at `out` as write_out would and gives back its end: each
// line feed as CR LF. `out` has room for twice its bytes.
char* put_tag(char* out, std::string_view part) {
  for (char c : part) {
    if (c == '\n') *out++ = '\r';
    *out++ = c;
  }
  return out;
}

}  // namespace

char* escape_to(std::string_view text, char* out, std::size_t& line_feeds) {
  return escape_text<false>(text, out, line_feeds);
}

void ipf_escape_into(std::string_view text, int limit, std::string& out) {
  out.clear();
  if (text.empty()) return;
  try {
    out.resize(escaped_room(text.size()));
  } catch (const std::bad_alloc&) {
    fatal_error(error_code::no_memory_to_escape);
  }
  std::size_t line_feeds = 0;
  out.resize(
      static_cast<std::size_t>(escape_text<false>(text, out.data(), line_feeds) - out.data()));
  if (static_cast<long long>(out.size()) >= limit) escaped_too_long();
}

std::string_view ipf_escape_reusing(std::string_view text, int limit, std::vector<char>& space,
                                    bool& holds_line_feed) {
  holds_line_feed = false;
  if (text.empty()) return {};
  // Room for the longest escaped form is had first, whatever the text holds,
  // so that a text too large to escape fails alike with or without symbols.
  if (space.size() < escaped_room(text.size())) {
    try {
      space.resize(escaped_room(text.size()));
    } catch (const std::bad_alloc&) {
      fatal_error(error_code::no_memory_to_escape);
    }
  }
  // Most descriptions hold no character that changes: they are their own
  // escaped form, and the first that changes is where the copying begins.
  const std::size_t plain =
      text[0] == '.' ? 0 : find_first_of_bytes<':', '&', '\n'>(text.data(), text.size());
  if (plain == text.size()) {
    if (static_cast<long long>(text.size()) >= limit) escaped_too_long();
    return text;
  }
  std::memcpy(space.data(), text.data(), plain);
  // The rest begins with a character that changes, never with a "." that
  // would count as the start of a line.
  std::size_t line_feeds = 0;
  const auto length = static_cast<std::size_t>(
      escape_text<false>(text.substr(plain), space.data() + plain, line_feeds) - space.data());
  if (static_cast<long long>(length) >= limit) escaped_too_long();
  holds_line_feed = line_feeds > 0;
  return std::string_view(space.data(), length);
}

void ipf_escape(std::string& text, int limit) {
  if (text.empty()) return;
  std::string escaped;
  ipf_escape_into(text, limit, escaped);
  text.swap(escaped);
}

void write_escaped(output_file& file, std::string_view before, std::string_view text, int limit,
                   std::string_view after) {
  // Every byte may become two (CR LF) in the tags, seven in the text.
  char* out = file.reserve(2 * before.size() + escaped_room(text.size()) + 2 * after.size());
  out = put_tag(out, before);
  char* const text_start = out;
  std::size_t line_feeds = 0;
  out = escape_text<true>(text, out, line_feeds);
  // The limit counts a line feed as one character.
  const auto escaped_length = static_cast<std::size_t>(out - text_start) - line_feeds;
  if (!text.empty() && static_cast<long long>(escaped_length) >= limit) escaped_too_long();
  if (!after.empty()) out = put_tag(out, after);
  file.commit(out);
}

}  // namespace virlo
