// Finding a few byte values in a run of text, sixteen bytes at a time.
//
// The reader looks for line ends and NUL bytes, the escaping for the
// characters IPF reads as mark-up, and the writer for line feeds: each asks
// for a mask of the bytes of a block of 16 that are among a handful of values,
// and steps from one found byte to the next with a count of trailing zeros.
// On x86-64 the block is compared with SSE2, which every such processor has;
// elsewhere two 64-bit words are compared at once (the "portable" form, which
// the tests also check on x86-64).
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace virlo {

// The bytes looked at in one step.
inline constexpr std::size_t scan_block = 16;

namespace portable {

// 0x80 in each byte of `word` that is zero, and nothing in the others.
inline std::uint64_t zero_bytes(std::uint64_t word) {
  constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7FULL;
  // Adding 0x7F carries into the top bit of every byte whose low seven bits
  // are not all zero; no carry crosses into the next byte.
  return ~(((word & low7) + low7) | word | low7);
}

// Bit i set when byte i of the 8 at `p` is one of `bytes`.
template <char... bytes>
unsigned match_word(const char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  std::uint64_t found =
      (zero_bytes(word ^ (0x0101010101010101ULL * static_cast<unsigned char>(bytes))) | ...);
  // Gathers the top bit of each byte into the top byte, lowest byte first.
  return static_cast<unsigned>(((found >> 7) * 0x0102040810204080ULL) >> 56);
}

// Bit i set when byte i of the 16 at `p` is one of `bytes`.
template <char... bytes>
unsigned match_block(const char* p) {
  return match_word<bytes...>(p) | (match_word<bytes...>(p + 8) << 8);
}

}  // namespace portable

#if defined(__SSE2__)
namespace sse2 {

template <char... bytes>
unsigned match_block(const char* p) {
  const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i found = (_mm_cmpeq_epi8(block, _mm_set1_epi8(bytes)) | ...);
  return static_cast<unsigned>(_mm_movemask_epi8(found));
}

}  // namespace sse2
#endif

// Bit i set when p[i] is one of `bytes`, for the 16 bytes at `p`, which must
// all be readable.
template <char... bytes>
unsigned match_block(const char* p) {
#if defined(__SSE2__)
  return sse2::match_block<bytes...>(p);
#else
  return portable::match_block<bytes...>(p);
#endif
}

// The `length` bytes at `p` (fewer than 16) in a block of 16, the rest zero,
// so that a text's last bytes can be matched without reading past it.
struct short_block {
  char bytes[scan_block];

  short_block(const char* p, std::size_t length) : bytes{} { std::memcpy(bytes, p, length); }
};

// The index of the first of `bytes` among p[0, length), or `length`; reads
// nothing outside them.
template <char... bytes>
std::size_t find_first_of_bytes(const char* p, std::size_t length) {
  std::size_t i = 0;
  for (; i + scan_block <= length; i += scan_block) {
    if (unsigned found = match_block<bytes...>(p + i)) {
      return i + static_cast<std::size_t>(std::countr_zero(found));
    }
  }
  if (i == length) return length;
  const std::size_t left = length - i;
  unsigned found;
  if (length >= scan_block) {
    // The last 16 bytes of the text, of which the first were looked at.
    found = match_block<bytes...>(p + length - scan_block) >> (scan_block - left);
  } else {
    const short_block last(p + i, left);
    found = match_block<bytes...>(last.bytes) & ((1u << left) - 1);
  }
  return found ? i + static_cast<std::size_t>(std::countr_zero(found)) : length;
}

// Copies [in, end) to `out`, except that each byte among `specials` is handed
// to `special(in, end, out)` with `in` on it: it writes what stands for that
// byte, moves `in` past what it took (at least the byte itself) and gives
// back the new end of the output. Gives back the end of the output; `out`
// needs room for all that is written.
template <char... specials, typename Special>
char* copy_runs(const char* in, const char* end, char* out, Special&& special) {
  while (in < end) {
    const std::size_t run =
        find_first_of_bytes<specials...>(in, static_cast<std::size_t>(end - in));
    std::memcpy(out, in, run);
    in += run;
    out += run;
    if (in == end) break;
    out = special(in, end, out);
  }
  return out;
}

}  // namespace virlo
