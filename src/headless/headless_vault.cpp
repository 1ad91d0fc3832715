#include "headless/headless_vault.h"

namespace quillo {
namespace {

constexpr std::string_view kBlobMark = "vault:";

// The bytes are scrambled so that a test can see the clear secret is nowhere in a file.
std::string Scrambled(std::string_view bytes) {
  std::string out(bytes);
  for (char& byte : out) byte = static_cast<char>(byte ^ 0x5A);
  return out;
}

}  // namespace

std::optional<std::string> HeadlessVault::Protect(std::string_view secret) {
  if (!protects) return std::nullopt;
  return std::string(kBlobMark) + owner + '\n' + Scrambled(secret);
}

std::optional<std::string> HeadlessVault::Unprotect(std::string_view blob) {
  const std::string head = std::string(kBlobMark) + owner + '\n';
  if (!blob.starts_with(head)) return std::nullopt;
  return Scrambled(blob.substr(head.size()));
}

}  // namespace quillo
