#include "archive/list_text.h"

#include <algorithm>
#include <cstdint>

#include "base/text.h"

namespace virlo {
namespace {

// The bytes looked at: the start of the file, as the suggestion looks at it.
constexpr std::size_t sample_bytes = std::size_t{1} << 20;
// A file with more NUL and control bytes than one in ten is no text.
constexpr std::int64_t control_share_max = 10;

bool is_control(unsigned char byte) {
  // Tabs, line ends, form feeds and the Ctrl-Z that ends old lists are text.
  return (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r' && byte != '\f' &&
          byte != 0x1A) ||
         byte == 0x7F;
}

}  // namespace

std::optional<std::string> why_not_text(std::string_view bytes) {
  if (bytes.empty()) return "the list is empty";
  if (bytes.starts_with(std::string_view("\xFF\xFE\0\0", 4)) ||
      bytes.starts_with(std::string_view("\0\0\xFE\xFF", 4))) {
    return "the list is UTF-32; convert it to a one-byte code page";
  }
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
    return "the list is UTF-16; convert it to a one-byte code page";
  }
  const std::string_view sample = bytes.substr(0, sample_bytes);
  // Without a byte order mark: one byte in two a NUL, the other not.
  std::int64_t nul_even = 0;
  std::int64_t nul_odd = 0;
  for (std::size_t i = 0; i < sample.size(); ++i)
    (i % 2 == 0 ? nul_even : nul_odd) += sample[i] == 0;
  const auto pairs = static_cast<std::int64_t>(sample.size() / 2);
  if (pairs >= 2 && std::max(nul_even, nul_odd) * 4 >= pairs * 3 &&
      std::min(nul_even, nul_odd) * 4 < pairs) {
    return "the list is UTF-16; convert it to a one-byte code page";
  }
  const auto controls = std::count_if(sample.begin(), sample.end(), [](char byte) {
    return is_control(static_cast<unsigned char>(byte));
  });
  if (controls * control_share_max > static_cast<std::int64_t>(sample.size())) {
    return concat("the file is not text: ", with_commas(controls), " of its first ",
                  with_commas(static_cast<std::int64_t>(sample.size())),
                  " bytes are NUL bytes or other control characters");
  }
  return std::nullopt;
}

}  // namespace virlo
