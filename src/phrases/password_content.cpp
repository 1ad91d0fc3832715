/*
 * Converts a password to its stored form and back. ProtectPassword has the vault protect the
 * password, then writes the mark followed by each byte of the blob as two lowercase hex digits.
 * ClearPassword strips the mark, decodes the digits and has the vault unprotect the result. Text
 * without the mark comes back unchanged. A stored form with an odd digit count or a non-hex digit
 * gives nothing rather than a wrong password.
 */
#include "phrases/password_content.h"

namespace quillo {
namespace {

// A control character: an edit does not take it, so no typed password begins with it.
constexpr std::string_view kProtectedMark = "\x01protected:";
constexpr char kDigits[] = "0123456789abcdef";

// Only the lowercase digits that kDigits writes are read back; an uppercase digit makes FromHex
// fail.
int DigitValue(char digit) {
  if (digit >= '0' && digit <= '9') return digit - '0';
  if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
  return -1;
}

std::optional<std::string> FromHex(std::string_view hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  std::string bytes;
  bytes.reserve(hex.size() / 2);
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int high = DigitValue(hex[i]);
    const int low = DigitValue(hex[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes.push_back(static_cast<char>(high * 16 + low));
  }
  return bytes;
}

}  // namespace

bool IsProtectedPassword(std::string_view stored) { return stored.starts_with(kProtectedMark); }

std::optional<GbText> ProtectPassword(SecretVault& vault, std::string_view password) {
  const std::optional<std::string> blob = vault.Protect(password);
  if (!blob) return std::nullopt;
  GbText stored(kProtectedMark);
  stored.reserve(stored.size() + 2 * blob->size());
  for (const char byte : *blob) {
    // The high nibble comes first, so byte 0xA3 is written as 'a' then '3'.
    stored.push_back(kDigits[static_cast<unsigned char>(byte) >> 4]);
    stored.push_back(kDigits[static_cast<unsigned char>(byte) & 15]);
  }
  return stored;
}

std::optional<GbText> ClearPassword(SecretVault& vault, std::string_view stored) {
  if (!IsProtectedPassword(stored)) return GbText(stored);
  const std::optional<std::string> blob = FromHex(stored.substr(kProtectedMark.size()));
  if (!blob) return std::nullopt;
  std::optional<std::string> password = vault.Unprotect(*blob);
  if (!password) return std::nullopt;
  return GbText(std::move(*password));
}

}  // namespace quillo
