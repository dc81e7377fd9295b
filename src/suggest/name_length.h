// How many characters of the name line to take for an area's name.
//
// The length must take every real name whole, and it decides how the texts
// of boxes that begin like an area header are cut: where the names stand
// in a field of fixed width, closed by a frame character or a quote or
// padded with blanks, the length is that field; otherwise the longest name
// of an area with files, rounded up to a multiple of 10.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/list_layout.h"
#include "suggest/layout_check.h"

namespace virlo {

enum class name_length_rule {
  closed,   // a text closes the name field, such as a frame character
  field,    // the name lines are padded with blanks to one length
  rounded,  // the longest name, rounded up
};

struct name_length_choice {
  std::int32_t length = 0;
  name_length_rule rule = name_length_rule::rounded;
  std::int32_t longest = 0;  // the longest name, counted from the end of the name tag
  // The longest name of one word of an area without files, when longer
  // than those of the areas with files; 0 otherwise.
  std::int32_t longest_word_without_files = 0;
  std::string closing;        // the text that closes the name field
  std::int64_t agreeing = 0;  // name lines that have the frame or field
  std::int64_t lines = 0;     // name lines of areas with files
};

// Chooses the name length from the name lines of `areas`, read with
// `layout` (its name tag), looking at the areas with files (all, when none
// has files).
name_length_choice choose_name_length(const std::vector<area_check>& areas,
                                      const list_layout& layout);

}  // namespace virlo
