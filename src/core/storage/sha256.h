// SHA-256 (FIPS 180-4), for checking passwords without keeping them.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace quillo {

using Sha256Digest = std::array<std::uint8_t, 32>;

// Hashes input in pieces: Add runs of bytes in order, then Finish yields the digest of them all
// joined.
class Sha256 {
 public:
  Sha256();
  void Add(std::string_view bytes);
  Sha256Digest Finish();

 private:
  void Compress(const std::uint8_t* block);

  std::array<std::uint32_t, 8> state_;
  std::array<std::uint8_t, 64> buffer_{};
  std::size_t buffered_ = 0;
  // Input length so far, which SHA-256 padding records at the end.
  std::uint64_t totalBytes_ = 0;
};

Sha256Digest Sha256Of(std::string_view bytes);

}  // namespace quillo
