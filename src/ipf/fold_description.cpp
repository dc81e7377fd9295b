#include "ipf/fold_description.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "base/byte_scan.h"
#include "base/text.h"

namespace virlo {
namespace {

// The longest IPF symbol the escaping writes, "&colon.", has 7 characters, so
// a symbol cut by the hard break begins among the last 7 of the piece.
constexpr std::size_t longest_symbol = 7;

// The 64 characters before position 254 of a text of more than 253, as bit
// masks: bit b stands for position 190 + b, so the 50 positions searched for
// a break, 204 to 253, are bits 14 to 63.
constexpr std::size_t mask_start = piece_max - 64;  // index of bit 0
constexpr std::uint64_t searched_bits = ~std::uint64_t{0} << (64 - break_search_width);

template <char... bytes>
std::uint64_t positions_of(const char* window) {
  std::uint64_t mask = 0;
  for (std::size_t i = 0; i < 64; i += scan_block) {
    mask |= std::uint64_t{match_block<bytes...>(window + i)} << i;
  }
  return mask & searched_bits;
}

std::size_t position_of_bit(int bit) { return mask_start + 1 + static_cast<std::size_t>(bit); }

}  // namespace

std::size_t piece_length(std::string_view rest) {
  // Positions count from 1, as characters of the piece. All 50 are looked at
  // at once: the rightmost ".", else the rightmost blank or the leftmost
  // closing bracket, whichever stands further right.
  const char* window = rest.data() + mask_start;
  if (const std::uint64_t dots = positions_of<'.'>(window)) {
    return position_of_bit(63 - std::countl_zero(dots));
  }
  const std::uint64_t blanks = positions_of<' '>(window);
  const std::uint64_t brackets = positions_of<')', ']', '}'>(window);
  if (blanks != 0 || brackets != 0) {
    const std::size_t blank = blanks ? position_of_bit(63 - std::countl_zero(blanks)) : 0;
    const std::size_t bracket = brackets ? position_of_bit(std::countr_zero(brackets)) : 0;
    return blank > bracket ? blank : bracket;
  }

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

namespace {

template <bool plain>
void fold(std::string_view escaped, output_file& document, std::int32_t& line_count) {
  std::string_view rest = escaped;
  while (rest.size() > piece_max) {
    std::size_t length = piece_length(rest);
    std::string_view piece = skip_leading_blanks(rest.substr(0, length));
    if constexpr (plain) {
      write_plain_piece(document, piece, true);
    } else {
      write_out(document, "\n:dd.", piece, "\n:dt.");
    }
    line_count += 2;
    rest.remove_prefix(length);
  }
  if constexpr (plain) {
    write_plain_piece(document, skip_leading_blanks(rest), false);
  } else {
    write_out(document, "\n:dd.", skip_leading_blanks(rest));
  }
  line_count += 1;
}

}  // namespace

void fold_description(std::string_view escaped, output_file& document, std::int32_t& line_count) {
  // Only a text with line feeds needs them turned into CR LF.
  if (escaped.find('\n') == std::string_view::npos) {
    fold<true>(escaped, document, line_count);
  } else {
    fold<false>(escaped, document, line_count);
  }
}

void fold_plain_description(std::string_view escaped, output_file& document,
                            std::int32_t& line_count) {
  fold<true>(escaped, document, line_count);
}

}  // namespace virlo
