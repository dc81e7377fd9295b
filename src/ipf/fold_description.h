// Folding an escaped description into definitions the IPF compiler accepts.
//
// A description is written in pieces of at most 253 characters. A piece
// ends, by preference, at the rightmost "." among its last 50 characters;
// failing that at the rightmost blank or at the leftmost closing bracket
// there, whichever stands further right; failing all, after character 253,
// or just before an IPF symbol that would be cut there.
#pragma once

#include <cstdint>
#include <string_view>

#include "io/output_file.h"

namespace virlo {

// The most characters in one piece of a description.
inline constexpr std::size_t piece_max = 253;
// How many characters, the last of a piece, are searched for a break.
inline constexpr std::size_t break_search_width = 50;

// Where the next piece of `rest` ends: its length, 204 to 253 characters.
// Only called for a rest of more than 253 characters.
std::size_t piece_length(std::string_view rest);

// Writes `escaped` as "\n:dd." pieces, an empty "\n:dt." between two pieces,
// leaving out the leading blanks and control characters of each piece.
// Raises `line_count` by 2 for every piece but the last and by 1 for the last.
void fold_description(std::string_view escaped, output_file& document, std::int32_t& line_count);

// The same for a text known to hold no line feed, as the escaping tells:
// its pieces are copied straight into the document's buffer.
void fold_plain_description(std::string_view escaped, output_file& document,
                            std::int32_t& line_count);

}  // namespace virlo
