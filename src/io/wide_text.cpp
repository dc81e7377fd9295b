#include "io/wide_text.h"

#include <array>

#include "io/code_page.h"

namespace virlo {
namespace {

// The NUL bytes of `bytes` by their place within units of `Width` bytes,
// over the whole units.
template <std::size_t Width>
std::array<std::size_t, Width> nul_bytes_by_place(std::string_view bytes) {
  std::array<std::size_t, Width> count{};
  for (std::size_t i = 0; i + Width <= bytes.size(); i += Width) {
    for (std::size_t place = 0; place < Width; ++place) count[place] += bytes[i + place] == '\0';
  }
  return count;
}

// Whether, in `units` units, the places of `high` (the bytes that are NUL
// for every character of ASCII) are NUL in at least a quarter of the units,
// and the place of `low` (the byte of the character itself) is NUL in at
// most half as many. A text of 8-bit characters has hardly a NUL byte at
// all; a wide text of letters beyond ASCII (frame lines) still has most.
bool nul_bytes_fit(std::size_t units, std::size_t high, std::size_t low) {
  return units >= 2 && high * 4 >= units && low * 2 <= high;
}

}  // namespace

std::string_view wide_encoding_of(std::string_view first_bytes) {
  using namespace std::string_view_literals;
  // The four-byte marks first: "\xFF\xFE" also begins the mark of UTF-32LE.
  if (first_bytes.starts_with("\xFF\xFE\0\0"sv) || first_bytes.starts_with("\0\0\xFE\xFF"sv)) {
    return "UTF-32";
  }
  if (first_bytes.starts_with("\xFF\xFE"sv) || first_bytes.starts_with("\xFE\xFF"sv)) {
    return "UTF-16";
  }
  const auto by4 = nul_bytes_by_place<4>(first_bytes);
  const std::size_t units4 = first_bytes.size() / 4;
  // In UTF-32 the highest byte of a character is always NUL, the next one
  // for every character of the first 65536.
  if (by4[3] == units4 && nul_bytes_fit(units4, by4[2], by4[0])) return "UTF-32LE";
  if (by4[0] == units4 && nul_bytes_fit(units4, by4[1], by4[3])) return "UTF-32BE";
  const auto by2 = nul_bytes_by_place<2>(first_bytes);
  const std::size_t units2 = first_bytes.size() / 2;
  if (nul_bytes_fit(units2, by2[1], by2[0])) return "UTF-16LE";
  if (nul_bytes_fit(units2, by2[0], by2[1])) return "UTF-16BE";
  return {};
}

run_error wide_text_error(std::string_view encoding, std::int32_t code_page) {
  // The list is named by its form ("UTF-16"); the command by the name that
  // converts it, byte order included where no mark tells it.
  return error_of(error_code::list_is_wide_text,
                  {encoding.substr(0, 6), encoding, iconv_name_of(code_page)});
}

void refuse_wide_text(const file_list& list, std::int32_t code_page) {
  const std::string_view encoding = wide_encoding_of(list.first_bytes(wide_text_sample));
  if (!encoding.empty()) fatal(wide_text_error(encoding, code_page));
}

}  // namespace virlo
