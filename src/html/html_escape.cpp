#include "html/html_escape.h"

#include <array>
#include <cstring>

namespace virlo {
namespace {

// The most bytes of a text escaped at once: escaped, they fit the output
// buffer (256 KiB).
constexpr std::size_t escape_slice = 32 * 1024;

// The bytes copied as they are: printable ASCII but the four of the mark-up.
constexpr auto plain_bytes = [] {
  std::array<bool, 256> plain{};
  for (int c = 0x20; c < 0x7F; ++c) plain[static_cast<std::size_t>(c)] = true;
  for (char c : {'&', '<', '>', '"'}) plain[static_cast<unsigned char>(c)] = false;
  return plain;
}();

char* put(char* out, std::string_view text) {
  if (!text.empty()) std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

// Escapes `text` into `out`, which has room for html_growth_max bytes per
// byte of it, and gives the end of what was written.
char* escape(std::string_view text, const text_source& source, char* out, std::size_t& replaced) {
  const auto* in = reinterpret_cast<const unsigned char*>(text.data());
  const unsigned char* const end = in + text.size();
  while (in != end) {
    const unsigned char* run = in;
    while (in != end && plain_bytes[*in]) ++in;
    out = put(out, std::string_view(reinterpret_cast<const char*>(run),
                                    static_cast<std::size_t>(in - run)));
    if (in == end) break;
    const unsigned char c = *in++;
    switch (c) {
      case '&':
        out = put(out, "&amp;");
        break;
      case '<':
        out = put(out, "&lt;");
        break;
      case '>':
        out = put(out, "&gt;");
        break;
      case '"':
        out = put(out, "&quot;");
        break;
      case '\t':
        *out++ = '\t';
        break;
      case 0x7F:
        out = put(out, "\xE2\x90\xA1");  // U+2421 SYMBOL FOR DELETE
        break;
      default:
        if (c < 0x20) {
          // U+2400 + c: SYMBOL FOR NULL, ... SYMBOL FOR UNIT SEPARATOR.
          *out++ = '\xE2';
          *out++ = '\x90';
          *out++ = static_cast<char>(0x80 + c);
        } else if (source.utf8) {
          *out++ = static_cast<char>(c);
        } else {
          std::string_view form = source.page.utf8(c);
          if (form.empty()) {
            form = replacement_character;
            ++replaced;
          }
          out = put(out, form);
        }
    }
  }
  return out;
}

bool is_unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

}  // namespace

text_source given_text_source(std::string_view text, const code_page& page) {
  return text_source{page, is_utf8_text(text)};
}

std::size_t write_html_text(output_file& file, std::string_view text, const text_source& source,
                            std::size_t& replaced) {
  // In slices that fit the output buffer escaped, so that a description of
  // any length needs no more room than that buffer.
  std::size_t written = 0;
  do {
    const std::string_view slice = text.substr(0, escape_slice);
    text.remove_prefix(slice.size());
    char* const start = file.reserve(html_growth_max * slice.size());
    char* const end = escape(slice, source, start, replaced);
    file.commit(end);
    written += static_cast<std::size_t>(end - start);
  } while (!text.empty());
  return written;
}

std::string html_escaped(std::string_view text, const text_source& source, std::size_t& replaced) {
  std::string out(html_growth_max * text.size(), '\0');
  char* end = escape(text, source, out.data(), replaced);
  out.resize(static_cast<std::size_t>(end - out.data()));
  return out;
}

std::string url_escaped(std::string_view name) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string url;
  for (char c : name) {
    auto byte = static_cast<unsigned char>(c);
    if (is_unreserved(byte)) {
      url += c;
    } else {
      url += '%';
      url += hex[byte >> 4];
      url += hex[byte & 0x0F];
    }
  }
  return url;
}

}  // namespace virlo
