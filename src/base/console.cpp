#include "base/console.h"

namespace virlo {

// A console that cannot be written to is not looked at: the run's result
// lies in its output files and its exit status.
void console::write(const std::string& text) {
  if (stream_ != nullptr) std::fwrite(text.data(), 1, text.size(), stream_);
}

void console::flush() {
  if (stream_ != nullptr) std::fflush(stream_);
}

}  // namespace virlo
