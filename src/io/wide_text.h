// File lists written in UTF-16 or UTF-32, which no code page reads.
//
// A list saved by an editor in "Unicode" has two or four bytes for each
// character: read byte by byte, its lines hold a NUL byte after (or before)
// every letter, and no area header is ever found. The run tells such a list
// from its first bytes, before it reads a line, and says how to convert it.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/errors.h"
#include "io/file_list.h"

namespace virlo {

// How many bytes from the start of a list tell its encoding.
inline constexpr std::size_t wide_text_sample = 65536;

// The encoding of a text written in UTF-16 or UTF-32, told from its first
// bytes, as the iconv command names it: "UTF-16" or "UTF-32" after a
// byte-order mark (which iconv reads to learn the byte order), "UTF-16LE",
// "UTF-16BE", "UTF-32LE" or "UTF-32BE" for a text without a mark whose NUL
// bytes stand at the places of that form. Empty for any other text, and for
// one too short to tell.
std::string_view wide_encoding_of(std::string_view first_bytes);

// Error 19 for a list in `encoding` (as wide_encoding_of names it), with
// the iconv command that converts it into code page `code_page`.
run_error wide_text_error(std::string_view encoding, std::int32_t code_page);

// Ends the run with error 19 when `list` is written in UTF-16 or UTF-32; the
// report gives the iconv command that converts it into code page
// `code_page`. Does nothing for a list whose first bytes cannot be had.
void refuse_wide_text(const file_list& list, std::int32_t code_page);

}  // namespace virlo
