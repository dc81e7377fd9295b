// How many processors the program may run on.
#pragma once

#include <sched.h>

namespace virlo {

// The processors this process may run on; 1 when that cannot be told.
inline int usable_processors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  return CPU_COUNT(&set);
}

}  // namespace virlo
