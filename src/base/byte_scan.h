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

// The bytes a search in whole blocks may read past its limit, at most.
inline constexpr std::size_t search_overrun = 2 * scan_block;

// The index of the first of `bytes` among p[0, limit), or `limit`. Reads
// two blocks at a step: p[0, limit rounded up to 32) must be readable; what
// lies beyond `limit` does not matter.
template <char... bytes>
std::size_t find_first_in_blocks(const char* p, std::size_t limit) {
  for (std::size_t i = 0; i < limit; i += 2 * scan_block) {
    const unsigned found =
        match_block<bytes...>(p + i) | (match_block<bytes...>(p + i + scan_block) << scan_block);
    if (found != 0) {
      std::size_t at = i + static_cast<std::size_t>(std::countr_zero(found));
      return at < limit ? at : limit;
    }
  }
  return limit;
}

struct short_block;

// The index of the first of `bytes` among p[0, length), or `length`; reads
// nothing outside them.
template <char... bytes>
std::size_t find_first_of_bytes(const char* p, std::size_t length);

// The `length` bytes at `p` (fewer than 16) in a block of 16, the rest zero,
// so that a text's last bytes can be matched without reading past it.
struct short_block {
  char bytes[scan_block];

  short_block(const char* p, std::size_t length) : bytes{} {
    // Two copies that may overlap, of fixed sizes, are cheaper than one of
    // any size.
    if (length >= 8) {
      std::memcpy(bytes, p, 8);
      std::memcpy(bytes + length - 8, p + length - 8, 8);
    } else if (length >= 4) {
      std::memcpy(bytes, p, 4);
      std::memcpy(bytes + length - 4, p + length - 4, 4);
    } else {
      for (std::size_t i = 0; i < length; ++i) bytes[i] = p[i];
    }
  }
};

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

// Copies `length` bytes from `in` to `out`, 16 at a time, the last 16
// overlapping those before them: for the short texts the program copies
// this is cheaper than a string instruction or a call.
inline void copy_bytes(char* out, const char* in, std::size_t length) {
  if (length < scan_block) {
    if (length >= 8) {
      std::memcpy(out, in, 8);
      std::memcpy(out + length - 8, in + length - 8, 8);
    } else if (length >= 4) {
      std::memcpy(out, in, 4);
      std::memcpy(out + length - 4, in + length - 4, 4);
    } else {
      for (std::size_t i = 0; i < length; ++i) out[i] = in[i];
    }
    return;
  }
  for (std::size_t i = 0; i + scan_block < length; i += scan_block) {
    std::memcpy(out + i, in + i, scan_block);
  }
  std::memcpy(out + length - scan_block, in + length - scan_block, scan_block);
}

// Copies [in, end) to `out`, except that each byte among `specials` is handed
// to `special(in, end, out)` with `in` on it: it writes what stands for that
// byte, moves `in` past what it took (at least the byte itself) and gives
// back the new end of the output. Gives back the end of the output. Plain
// runs are copied one or two blocks at a time and stored whole before a
// special byte is written over their end, so `out` needs room for all that
// is written and 16 bytes more, and for at least the bytes of [in, end).
// Never reads outside [in, end).
template <char... specials, typename Special>
char* copy_runs(const char* in, const char* end, char* out, Special&& special) {
  // Whether the last 16 bytes written are the last 16 read, as after a
  // block copied whole: then the text's last bytes can be taken as the last
  // block of the text, stored over those 16 again.
  bool mirrored = false;
  while (in < end) {
    const auto left = static_cast<std::size_t>(end - in);
    unsigned found;
    std::size_t step;
    if (left >= 2 * scan_block) {
      found =
          match_block<specials...>(in) | (match_block<specials...>(in + scan_block) << scan_block);
      std::memcpy(out, in, 2 * scan_block);
      step = 2 * scan_block;
    } else if (left >= scan_block) {
      found = match_block<specials...>(in);
      std::memcpy(out, in, scan_block);
      step = scan_block;
    } else if (mirrored) {
      const std::size_t back = scan_block - left;
      found = match_block<specials...>(end - scan_block) >> back;
      std::memcpy(out - back, end - scan_block, scan_block);
      step = left;
    } else {
      const short_block last(in, left);
      found = match_block<specials...>(last.bytes) & ((1u << left) - 1);
      std::memcpy(out, last.bytes, scan_block);
      step = left;
    }
    if (found == 0) {
      in += step;
      out += step;
      mirrored = true;
      continue;
    }
    const auto run = static_cast<std::size_t>(std::countr_zero(found));
    in += run;
    out = special(in, end, out + run);
    mirrored = false;
  }
  return out;
}

}  // namespace virlo
