// Checking UTF-8, for what reaches the archive's outputs from outside its
// lists: queries, and paths of files on disk.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace virlo {

// The length of the well-formed UTF-8 sequence at `at` in `text` (1 for an
// ASCII byte); 0 when there is none: a stray byte, an overlong form, a
// surrogate or a code point past U+10FFFF.
std::size_t utf8_sequence_at(std::string_view text, std::size_t at);

// `text` with each byte that begins no well-formed sequence as U+FFFD.
std::string valid_utf8(std::string_view text);

}  // namespace virlo
