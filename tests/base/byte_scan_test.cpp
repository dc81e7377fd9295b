#include "base/byte_scan.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace virlo {
namespace {

// Bytes that are hard for a word-at-a-time match: the searched ones, their
// neighbours, zero, 0x01 after a zero, and bytes with the top bit set.
constexpr unsigned char tricky[] = {':', ';', '9',  '&',  '%',  '\'', '\n', '\t', 0x0B,
                                    0,   1,   0x7F, 0x80, 0x81, 0xBA, 0xA6, 0x8A, 0xFF};

std::string block_of(std::uint64_t seed) {
  std::string block(scan_block, 'x');
  for (char& c : block) {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    c = static_cast<char>(tricky[(seed >> 33) % sizeof tricky]);
  }
  return block;
}

unsigned expected_mask(const std::string& block) {
  unsigned mask = 0;
  for (std::size_t i = 0; i < scan_block; ++i) {
    if (block[i] == ':' || block[i] == '&' || block[i] == '\n') mask |= 1u << i;
  }
  return mask;
}

TEST(match_block, marks_every_searched_byte_and_no_other) {
  for (std::uint64_t seed = 0; seed < 5000; ++seed) {
    const std::string block = block_of(seed);
    const unsigned expected = expected_mask(block);
    ASSERT_EQ((portable::match_block<':', '&', '\n'>(block.data())), expected) << "seed " << seed;
#if defined(__SSE2__)
    ASSERT_EQ((sse2::match_block<':', '&', '\n'>(block.data())), expected) << "seed " << seed;
#endif
  }
  // A zero byte, and 0x01 right after one, are found only when searched for.
  const std::string zeros("\0\x01\0\x01\x80\0\0\x01\x01\0\xFF\0\x01\0\0\x01", scan_block);
  unsigned zero_mask = 0, one_mask = 0;
  for (std::size_t i = 0; i < scan_block; ++i) {
    zero_mask |= unsigned{zeros[i] == '\0'} << i;
    one_mask |= unsigned{zeros[i] == '\x01'} << i;
  }
  ASSERT_EQ(zero_mask, 0x6A65u);
  EXPECT_EQ(portable::match_block<'\0'>(zeros.data()), zero_mask);
  EXPECT_EQ(portable::match_block<'\x01'>(zeros.data()), one_mask);
  EXPECT_EQ(match_block<'\0'>(zeros.data()), zero_mask);
}

// Every length and every place of the byte sought, in a buffer of exactly
// that length (a read past it shows under AddressSanitizer).
TEST(find_first_of_bytes, finds_the_first_and_reads_nothing_past_the_text) {
  for (std::size_t length = 0; length <= 3 * scan_block + 1; ++length) {
    std::vector<char> text(length, 'a');
    EXPECT_EQ((find_first_of_bytes<'\n', '\0'>(text.data(), length)), length);
    for (std::size_t at = 0; at < length; ++at) {
      text.assign(length, 'a');
      text[at] = at % 2 == 0 ? '\n' : '\0';
      if (at + 1 < length) text[at + 1] = '\n';
      EXPECT_EQ((find_first_of_bytes<'\n', '\0'>(text.data(), length)), at) << length;
    }
  }
}

TEST(short_block, holds_the_bytes_and_zeros_after_them) {
  const std::string text = "0123456789abcdef";
  for (std::size_t length = 0; length < scan_block; ++length) {
    const short_block block(text.data(), length);
    EXPECT_EQ(std::string(block.bytes, length), text.substr(0, length));
    EXPECT_EQ(std::string(block.bytes + length, scan_block - length),
              std::string(scan_block - length, '\0'));
  }
}

// copy_runs with a "special" that doubles ':' and drops the byte after '&'.
std::string copy_marked(const std::string& text) {
  std::vector<char> out(2 * text.size() + 1, '#');
  char* end = copy_runs<':', '&'>(text.data(), text.data() + text.size(), out.data(),
                                  [](const char*& at, const char* stop, char* to) {
                                    if (*at++ == ':') {
                                      *to++ = ':';
                                      *to++ = ':';
                                    } else if (at < stop) {
                                      ++at;
                                    }
                                    return to;
                                  });
  return std::string(out.data(), end);
}

std::string marked_by_hand(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ':') {
      out += "::";
    } else if (text[i] == '&') {
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

TEST(copy_runs, handles_special_bytes_at_every_place_of_a_block) {
  for (std::size_t length = 0; length <= 3 * scan_block + 1; ++length) {
    const std::string plain(length, 'p');
    EXPECT_EQ(copy_marked(plain), plain);
    for (std::size_t at = 0; at < length; ++at) {
      for (char special : {':', '&'}) {
        std::string text = plain;
        text[at] = special;
        ASSERT_EQ(copy_marked(text), marked_by_hand(text)) << length << " " << at;
        // Two specials in a row, and one in the last byte as well.
        if (at + 1 < length) text[at + 1] = ':';
        text[length - 1] = '&';
        ASSERT_EQ(copy_marked(text), marked_by_hand(text)) << length << " " << at;
      }
    }
  }
}

}  // namespace
}  // namespace virlo
