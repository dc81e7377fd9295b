// Progress messages on standard output.
//
// Messages are buffered by the C library and reach the screen at the flush
// points of the run and at its end; the run never waits on the console.
#pragma once

#include <cstdio>
#include <string>

#include "base/text.h"

namespace virlo {

class console {
 public:
  // A console on `stream`; one on no stream (nullptr) takes every message
  // and shows none.
  explicit console(std::FILE* stream) : stream_(stream) {}

  template <typename... Parts>
  void print(const Parts&... parts) {
    write(concat(parts...));
  }
  void flush();

 private:
  void write(const std::string& text);
  std::FILE* stream_;
};

}  // namespace virlo
