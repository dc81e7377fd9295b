// The code page of a file list: how its bytes above 127 read as characters,
// and their UTF-8 form for outputs that are Unicode text.
//
// A file list is 8-bit text in the code page of the system that wrote it
// (437 for most lists made on DOS and OS/2). Every code page the program
// knows has one byte per character and ASCII in its lower half; the C
// library's iconv converts each of its 256 bytes once, when the code page is
// loaded, and texts are then converted by table. A byte that iconv cannot
// convert, or that stands for a C1 control character (U+0080 to U+009F, as
// 0x80 to 0x9F do in ISO-8859-1), does not convert: it has no character.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace virlo {

// The code page of a list whose configuration names none.
inline constexpr std::int32_t default_code_page = 437;

// U+FFFD REPLACEMENT CHARACTER in UTF-8: what a byte that does not convert
// becomes.
inline constexpr std::string_view replacement_character = "\xEF\xBF\xBD";

// The numbers of the code pages the program knows, ascending.
std::span<const std::int32_t> known_code_pages();

// The numbers of the known code pages as text: "437, 819, 850, ...".
std::string known_code_pages_text();

// The name by which the iconv command knows code page `number`: "CP437",
// "CP1252", "ISO-8859-1" for 819 and 28591.
std::string iconv_name_of(std::int32_t number);

class code_page {
 public:
  // The code page numbered `number` (437, 850, 1252, 819 or 28591 for
  // ISO-8859-1, ...). Nothing when the program does not know the number or
  // the C library cannot convert from it.
  static std::optional<code_page> load(std::int32_t number);

  std::int32_t number() const { return number_; }

  // Whether `byte` stands for a character; bytes below 128 always do
  // (control characters included).
  bool converts(unsigned char byte) const { return characters_[byte].size != 0; }

  // The UTF-8 form of `byte`: one to three bytes, empty when it does not
  // convert.
  std::string_view utf8(unsigned char byte) const {
    const character& c = characters_[byte];
    return std::string_view(c.bytes.data(), c.size);
  }

  // How many bytes of `text` do not convert.
  std::size_t unconvertible_count(std::string_view text) const;

  // The offsets in `text` of the bytes that do not convert, ascending.
  std::vector<std::size_t> unconvertible_offsets(std::string_view text) const;

  // Appends `text` in UTF-8 to `out`, each byte that does not convert as
  // U+FFFD, and gives the number of those bytes.
  std::size_t append_utf8(std::string_view text, std::string& out) const;

  // The other way round: `text`, UTF-8 (is_utf8_text), with each character
  // as the byte of this code page that stands for it. Nothing when `text` is
  // no such UTF-8 or holds a character that this code page lacks.
  std::optional<std::string> from_utf8(std::string_view text) const;

 private:
  struct character {
    std::array<char, 4> bytes{};
    unsigned char size = 0;  // 0: the byte does not convert
  };

  std::int32_t number_ = 0;
  std::array<character, 256> characters_{};
};

// Whether `text` is UTF-8 as a Linux command line or locale gives it: well
// formed (no overlong forms, no surrogates, nothing above U+10FFFF) and
// without C1 control characters.
bool is_utf8_text(std::string_view text);

}  // namespace virlo
