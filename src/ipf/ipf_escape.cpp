#include "ipf/ipf_escape.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "base/errors.h"

namespace virlo {
namespace {

// The longest symbol, "&colon.", replaces one character by seven.
constexpr std::size_t longest_symbol = 7;

// The first `c` in [from, end), or `end`.
const char* find_byte(const char* from, const char* end, char c) {
  const void* found = std::memchr(from, c, static_cast<std::size_t>(end - from));
  return found ? static_cast<const char*>(found) : end;
}

// Hands the escaped form of `text` to `put` in parts, in order: runs of
// characters that stay as they are, symbols, and each line feed as a part
// "\n" of its own. The runs between special characters are found with
// memchr and handed on whole, so plain text costs no work per character.
template <typename Put>
void for_each_escaped_part(std::string_view text, Put&& put) {
  const char* run = text.data();
  const char* const end = run + text.size();
  const char* colon = find_byte(run, end, ':');
  const char* ampersand = find_byte(run, end, '&');
  const char* newline = find_byte(run, end, '\n');
  bool line_start = true;  // the start of the text counts as the start of a line
  for (;;) {
    if (line_start && run != end && *run == '.') {
      put(std::string_view("&per."));
      ++run;
    }
    const char* special = std::min(colon, std::min(ampersand, newline));
    put(std::string_view(run, static_cast<std::size_t>(special - run)));
    if (special == end) return;
    run = special + 1;
    line_start = special == newline;
    if (special == colon) {
      put(std::string_view("&colon."));
      colon = find_byte(run, end, ':');
    } else if (special == ampersand) {
      put(std::string_view("&amp."));
      ampersand = find_byte(run, end, '&');
    } else {
      put(std::string_view("\n"));
      newline = find_byte(run, end, '\n');
    }
  }
}

[[noreturn]] void escaped_too_long() { fatal_error(error_code::too_many_symbols); }

}  // namespace

void ipf_escape_into(std::string_view text, int limit, std::string& out) {
  out.clear();
  if (text.empty()) return;
  try {
    out.reserve(text.size() * longest_symbol + 1);
  } catch (const std::bad_alloc&) {
    fatal_error(error_code::no_memory_to_escape);
  }
  for_each_escaped_part(text, [&out](std::string_view part) { out.append(part); });
  if (static_cast<long long>(out.size()) >= limit) escaped_too_long();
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
  char* const start =
      file.reserve(2 * before.size() + longest_symbol * text.size() + 2 * after.size());
  char* out = start;
  auto put_text = [&out](std::string_view part) {
    for (char c : part) {
      if (c == '\n') *out++ = '\r';
      *out++ = c;
    }
  };
  put_text(before);
  std::size_t escaped_length = 0;
  for_each_escaped_part(text, [&](std::string_view part) {
    escaped_length += part.size();
    if (part == "\n") {
      put_text(part);
    } else {
      std::memcpy(out, part.data(), part.size());
      out += part.size();
    }
  });
  if (!text.empty() && static_cast<long long>(escaped_length) >= limit) escaped_too_long();
  put_text(after);
  file.commit(out);
}

}  // namespace virlo
