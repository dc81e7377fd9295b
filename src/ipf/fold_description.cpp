#include "ipf/fold_description.h"

#include <cstring>

#include "base/text.h"

namespace virlo {
namespace {

// The longest IPF symbol the escaping writes, "&colon.", has 7 characters, so
// a symbol cut by the hard break begins among the last 7 of the piece.
constexpr std::size_t longest_symbol = 7;

}  // namespace

std::size_t piece_length(std::string_view rest) {
  // Positions count from 1, as characters of the piece.
  std::size_t blank = 0;
  std::size_t bracket = 0;
  for (std::size_t position = piece_max; position > piece_max - break_search_width; --position) {
    char c = rest[position - 1];
    if (c == '.') return position;  // the rightmost "." wins at once
    if (c == ' ') {
      if (blank == 0) blank = position;
    } else if (c == ')' || c == ']' || c == '}') {
      bracket = position;  // ends as the leftmost one
    }
  }
  if (blank != 0 || bracket != 0) return blank > bracket ? blank : bracket;

  // A hard break. Every "&" of an escaped text opens a symbol that ends with
  // ".", and there is none in reach: a symbol that begins near the end would
  // be cut, so the piece ends before it.
  for (std::size_t position = piece_max; position > piece_max - longest_symbol; --position) {
    if (rest[position - 1] == '&') return position - 1;
  }
  return piece_max;
}

namespace {

// Writes "\n:dd." with `piece` and, when more pieces follow, "\n:dt.", for a
// piece that holds no line feed: copied straight into the output buffer.
void write_plain_piece(output_file& document, std::string_view piece, bool more) {
  constexpr std::string_view definition = "\r\n:dd.";
  constexpr std::string_view term = "\r\n:dt.";
  char* out = document.reserve(definition.size() + piece.size() + term.size());
  std::memcpy(out, definition.data(), definition.size());
  out += definition.size();
  std::memcpy(out, piece.data(), piece.size());
  out += piece.size();
  if (more) {
    std::memcpy(out, term.data(), term.size());
    out += term.size();
  }
  document.commit(out);
}

}  // namespace

void fold_description(std::string_view escaped, output_file& document, std::int32_t& line_count) {
  // An escaped description holds no line feed, as the reader hands out
  // lines; only a text that does needs its line feeds turned into CR LF.
  const bool plain = escaped.find('\n') == std::string_view::npos;
  std::string_view rest = escaped;
  while (rest.size() > piece_max) {
    std::size_t length = piece_length(rest);
    std::string_view piece = skip_leading_blanks(rest.substr(0, length));
    if (plain) {
      write_plain_piece(document, piece, true);
    } else {
      write_out(document, "\n:dd.", piece, "\n:dt.");
    }
    line_count += 2;
    rest.remove_prefix(length);
  }
  if (plain) {
    write_plain_piece(document, skip_leading_blanks(rest), false);
  } else {
    write_out(document, "\n:dd.", skip_leading_blanks(rest));
  }
  line_count += 1;
}

}  // namespace virlo
