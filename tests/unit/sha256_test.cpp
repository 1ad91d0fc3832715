/*
 * Checks the SHA-256 code two ways. The one-shot Sha256Of is compared against known message and
 * digest pairs, turned into lowercase hex by a local helper. The incremental Sha256 is fed one
 * message in two pieces, and its Finish result must equal the one-shot digest.
 */
#include "core/storage/sha256.h"

#include <gtest/gtest.h>

#include <string>

namespace quillo {
namespace {

// Each byte becomes two lowercase hex digits, high nibble first, so 0xBA gives "ba" and a 32-byte
// digest gives 64 characters.
std::string Hex(const Sha256Digest& digest) {
  static const char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (std::uint8_t byte : digest) {
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 15];
  }
  return hex;
}

TEST(Sha256Test, MatchesPublishedTestVectors) {
  struct Case {
    std::string message;
    const char* digest;
  };
  const Case cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmn"
       "opqrsmnopqrstnopqrstu",
       "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
      {std::string(1'000'000, 'a'),
       "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const Case& c : cases) EXPECT_EQ(Hex(Sha256Of(c.message)), c.digest) << c.message.size();
}

TEST(Sha256Test, FeedingInPiecesGivesTheSameDigest) {
  std::string message(200, '\0');
  // i * 7 is truncated to a char, so the bytes vary across the 200 and include a zero at i = 0.
  for (std::size_t i = 0; i < message.size(); ++i) message[i] = static_cast<char>(i * 7);
  // Splits sit on and around 64-byte block edges: 55 and 56 are where padding stops fitting in one
  // block. 0 and 200 make one of the pieces empty.
  for (std::size_t split : {0, 1, 55, 56, 63, 64, 65, 128, 200}) {
    Sha256 hash;
    hash.Add(std::string_view(message).substr(0, split));
    hash.Add(std::string_view(message).substr(split));
    EXPECT_EQ(hash.Finish(), Sha256Of(message)) << split;
  }
}

}  // namespace
}  // namespace quillo
