// The content hash: the test vectors of FIPS 180-2 (and the empty message),
// and the same digest whatever the pieces the bytes come in.
#include "archive/sha256.h"

#include <gtest/gtest.h>

#include <string>

namespace virlo {
namespace {

TEST(sha256, standard_vectors) {
  const struct {
    std::string message;
    const char* digest;
  } vectors[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmn"
       "opqrsmnopqrstnopqrstu",
       "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
      {std::string(1000000, 'a'),
       "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const auto& vector : vectors) {
    EXPECT_EQ(sha256_hex(vector.message), vector.digest) << vector.message.substr(0, 20);
  }
}

// Pieces of every size from 1 to 130 bytes cross the 64-byte blocks and the
// padding at each offset.
TEST(sha256, pieces_give_the_digest_of_the_whole) {
  std::string message;
  for (int i = 0; i < 1000; ++i) message += static_cast<char>(i * 7 + 3);
  for (std::size_t piece = 1; piece <= 130; ++piece) {
    for (std::size_t length : {message.size(), std::size_t{55}, std::size_t{56}, std::size_t{64}}) {
      sha256 hash;
      for (std::size_t at = 0; at < length; at += piece) {
        hash.update(std::string_view(message).substr(at, std::min(piece, length - at)));
      }
      EXPECT_EQ(hash.hex_digest(), sha256_hex(message.substr(0, length))) << piece << " " << length;
    }
  }
}

}  // namespace
}  // namespace virlo
