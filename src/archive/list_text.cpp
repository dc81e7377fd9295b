#include "archive/list_text.h"

#include <algorithm>
#include <cstdint>

#include "base/text.h"
#include "io/code_page.h"
#include "io/wide_text.h"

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
  const std::string_view sample = bytes.substr(0, sample_bytes);
  // As virlo says it, with the command that converts it into code page 437.
  const std::string_view wide = wide_encoding_of(sample.substr(0, wide_text_sample));
  if (!wide.empty()) return wide_text_error(wide, default_code_page).message;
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
