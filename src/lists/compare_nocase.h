// The one comparison of area and group names: case-insensitive for the
// ASCII letters only.
#pragma once

#include <string_view>

namespace virlo {

// Compares byte by byte, "a" to "z" taken as "A" to "Z"; at the first
// difference gives the difference of the two bytes as signed 8-bit values
// (so bytes from 0x80 up order before the end of a text and before ASCII),
// or 0 when the texts are equal.
int compare_nocase(std::string_view a, std::string_view b);

}  // namespace virlo
