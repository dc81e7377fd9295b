/*
 * Turns the bytes of single-byte code pages into UTF-8 and back, using iconv only while a table is
 * built. code_page::load() runs each of the 256 byte values through a converter and keeps the
 * results; the other methods only read that table, so a loaded page needs no open descriptor. An
 * empty table entry means that the byte has no character, and counting, appending and the reverse
 * lookup all rest on that.
 */
#include "io/code_page.h"

#include <iconv.h>

#include <algorithm>

namespace virlo {
namespace {

struct known_page {
  std::int32_t number;
  const char* iconv_name;
};

// By number; 819 (the number OS/2 gives it) and 28591 (the number Windows
// gives it) are both ISO-8859-1.
constexpr known_page known_pages[] = {
    {437, "IBM437"}, {819, "ISO-8859-1"}, {850, "IBM850"},  {852, "IBM852"},  {857, "IBM857"},
    {858, "IBM858"}, {860, "IBM860"},     {861, "IBM861"},  {863, "IBM863"},  {865, "IBM865"},
    {866, "IBM866"}, {1250, "CP1250"},    {1251, "CP1251"}, {1252, "CP1252"}, {28591, "ISO-8859-1"},
};

// Taken from known_pages at compile time, so the two cannot differ. It has static storage, so the
// span from known_code_pages() stays valid.
constexpr auto known_numbers = [] {
  std::array<std::int32_t, std::size(known_pages)> numbers{};
  for (std::size_t i = 0; i < numbers.size(); ++i) numbers[i] = known_pages[i].number;
  return numbers;
}();
// An entry added out of order stops the build, since callers are promised ascending numbers.
// load() itself searches linearly and does not need the order.
static_assert(std::is_sorted(known_numbers.begin(), known_numbers.end()));

// An open iconv descriptor, closed with its owner.
class converter {
 public:
  explicit converter(const char* from) : cd_(::iconv_open("UTF-8", from)) {}
  ~converter() {
    // iconv_open reports failure as (iconv_t)-1, which is no descriptor to close.
    if (ok()) ::iconv_close(cd_);
  }
  // A copy would close the same descriptor a second time.
  converter(const converter&) = delete;
  converter& operator=(const converter&) = delete;

  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // The UTF-8 form of one byte into `out`; its length, 0 when it fails.
  std::size_t convert(char byte, char (&out)[8]) {
    ::iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // a fresh state for every byte
    char* in = &byte;
    std::size_t in_left = 1;
    char* to = out;
    std::size_t out_left = sizeof out;
    if (::iconv(cd_, &in, &in_left, &to, &out_left) == static_cast<std::size_t>(-1)) return 0;
    if (in_left != 0) return 0;
    // The part of `out` that was used: in code page 437, 0x82 becomes C3 A9, which leaves 6 of 8
    // bytes and gives 2.
    return sizeof out - out_left;
  }

 private:
  iconv_t cd_;
};

// Whether the UTF-8 form of one character is a C1 control (U+0080..U+009F).
bool is_c1_control(const char* utf8, std::size_t size) {
  // U+0080 to U+009F are C2 80 to C2 9F in UTF-8; C2 A0, the no-break space, is not among them.
  return size == 2 && static_cast<unsigned char>(utf8[0]) == 0xC2 &&
         static_cast<unsigned char>(utf8[1]) < 0xA0;
}

}  // namespace

std::span<const std::int32_t> known_code_pages() { return known_numbers; }

std::string known_code_pages_text() {
  std::string text;
  for (std::int32_t number : known_numbers) {
    if (!text.empty()) text += ", ";
    text += std::to_string(number);
  }
  return text;
}

// Does not check that the number is known: 9999 gives "CP9999".
std::string iconv_name_of(std::int32_t number) {
  if (number == 819 || number == 28591) return "ISO-8859-1";
  return "CP" + std::to_string(number);
}

std::optional<code_page> code_page::load(std::int32_t number) {
  const known_page* known =
      std::find_if(std::begin(known_pages), std::end(known_pages),
                   [number](const known_page& k) { return k.number == number; });
  if (known == std::end(known_pages)) return std::nullopt;
  converter iconv_page(known->iconv_name);
  if (!iconv_page.ok()) return std::nullopt;
  code_page page;
  page.number_ = number;
  for (int byte = 0; byte < 256; ++byte) {
    char out[8];
    std::size_t size = iconv_page.convert(static_cast<char>(byte), out);
    // Every code page here has one byte per character, at most U+FFFF.
    if (size == 0 || size > 3 || is_c1_control(out, size)) continue;
    // Bytes skipped above keep size 0, the mark of no character. At most three bytes get here, so
    // they fit the four of `bytes`.
    character& c = page.characters_[static_cast<std::size_t>(byte)];
    std::copy(out, out + size, c.bytes.begin());
    c.size = static_cast<unsigned char>(size);
  }
  // Plain ASCII must read as itself: a library that says otherwise has no
  // usable table for this code page.
  for (int byte = 0; byte < 128; ++byte) {
    const character& c = page.characters_[static_cast<std::size_t>(byte)];
    // This also fails when an ASCII byte did not convert, as its size is then 0. from_utf8()
    // relies on this check when it copies ASCII bytes unchanged.
    if (c.size != 1 || c.bytes[0] != static_cast<char>(byte)) return std::nullopt;
  }
  return page;
}

std::size_t code_page::unconvertible_count(std::string_view text) const {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [this](char c) {
    return !converts(static_cast<unsigned char>(c));
  }));
}

std::vector<std::size_t> code_page::unconvertible_offsets(std::string_view text) const {
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!converts(static_cast<unsigned char>(text[i]))) offsets.push_back(i);
  }
  return offsets;
}

std::size_t code_page::append_utf8(std::string_view text, std::string& out) const {
  std::size_t replaced = 0;
  for (char c : text) {
    std::string_view form = utf8(static_cast<unsigned char>(c));
    if (form.empty()) {
      form = replacement_character;
      ++replaced;
    }
    out.append(form);
  }
  return replaced;
}

std::optional<std::string> code_page::from_utf8(std::string_view text) const {
  if (!is_utf8_text(text)) return std::nullopt;
  std::string bytes;
  bytes.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      bytes += text[i++];
      continue;
    }
    // The lead byte alone tells the length, because is_utf8_text() has already checked the whole
    // sequence.
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    const std::string_view character = text.substr(i, length);
    // A byte below 128 stands for itself alone; the others are looked up.
    int byte = 0x80;
    while (byte < 0x100 && utf8(static_cast<unsigned char>(byte)) != character) ++byte;
    // No byte stands for the character. A four-byte character always ends here, as table entries
    // have at most three bytes.
    if (byte == 0x100) return std::nullopt;
    bytes += static_cast<char>(byte);
    i += length;
  }
  return bytes;
}

// Empty text and pure ASCII, control characters included, pass.
bool is_utf8_text(std::string_view text) {
  std::size_t i = 0;
  auto byte = [&text](std::size_t at) { return static_cast<unsigned char>(text[at]); };
  while (i < text.size()) {
    unsigned char lead = byte(i);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    std::size_t length;
    std::uint32_t code;
    // C0 and C1 are left out because they could only start overlong forms of ASCII characters.
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      code = lead & 0x07u;
    } else {
      return false;  // a continuation byte, or a lead byte of no character
    }
    // A character cut off by the end of the text; this must come before the loop, which would read
    // past it.
    if (text.size() - i < length) return false;
    for (std::size_t k = 1; k < length; ++k) {
      if ((byte(i + k) & 0xC0u) != 0x80u) return false;
      code = (code << 6) | (byte(i + k) & 0x3Fu);
    }
    // The smallest code that needs each length, indexed by that length: E0 80 AF decodes to 0x2F,
    // below the 0x800 of three bytes, and is refused as overlong.
    static constexpr std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) ||
        (code >= 0x80 && code <= 0x9F)) {
      return false;
    }
    i += length;
  }
  return true;
}

}  // namespace virlo
