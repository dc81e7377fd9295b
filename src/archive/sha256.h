// SHA-256 (FIPS 180-4), the content hash of the lists in an archive: it
// tells a list whose bytes changed from one that was only touched.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace virlo {

class sha256 {
 public:
  sha256();

  // Adds the next bytes of the message.
  void update(std::string_view bytes);
  // The digest of everything added, as 64 lower-case hexadecimal digits.
  // The hash is spent afterwards.
  std::string hex_digest();

 private:
  void compress(const unsigned char* block);

  std::array<std::uint32_t, 8> state_;
  std::array<unsigned char, 64> block_{};
  std::size_t used_ = 0;      // bytes of block_ filled
  std::uint64_t length_ = 0;  // bytes of the message so far
};

// The hex digest of `bytes`.
std::string sha256_hex(std::string_view bytes);

}  // namespace virlo
