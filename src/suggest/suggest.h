// Suggesting a configuration for a file list that has none: the analysis
// behind "virlo-check --suggest LIST".
//
// The analysis reads the first megabytes of the list into memory and finds
// there what file lines look like (the description column, the width of
// the name field, how descriptions continue) and which lines begin the
// areas. Then it reads the whole list twice through the program's own
// reading core, once to learn the names, the end and the recurring lines
// of the areas, once more to check the complete layout, and writes the
// configuration with comments that say what was found and why each value.
#pragma once

#include <string>
#include <vector>

#include "io/file_list.h"
#include "suggest/doubts.h"

namespace virlo {

// What the analysis of a list found: the text of a configuration file that
// reads it, or, when it cannot read the list, what it could not find.
struct suggestion {
  bool found = false;
  std::string configuration;  // when found: the complete, commented configuration
  std::string problem;        // when not: what could not be found, in a sentence or two
  // When found: the signs that it may not read the list as meant (also
  // among the comments of the configuration).
  std::vector<doubt> doubts;
};

// Analyses `list`, open at its start; reads it through a few times, in
// memory bounded whatever its size. Fails (run_error) only when the list
// cannot be read or positioned (a pipe).
suggestion suggest_configuration(file_list& list);

}  // namespace virlo
