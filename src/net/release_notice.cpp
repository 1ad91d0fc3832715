/*
 * Reads the release notice from the home page text. The part between the notice's markers is split
 * at "|" into the version, the folder name and a field that may hold the SHA-256 digest; fields
 * after the third are ignored.
 */
#include "net/release_notice.h"

#include <vector>

namespace quillo {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<Sha256Digest> DigestFromHex(std::string_view hex) {
  Sha256Digest digest{};
  if (hex.size() != digest.size() * 2) return std::nullopt;
  for (std::size_t i = 0; i < digest.size(); ++i) {
    // No digit check here: FindDigest passes only runs of hex digits, which keeps HexValue's -1
    // out.
    digest[i] = static_cast<std::uint8_t>(HexValue(hex[2 * i]) * 16 + HexValue(hex[2 * i + 1]));
  }
  return digest;
}

// The first run of hexadecimal digits (whole characters) that is exactly a digest long.
std::optional<Sha256Digest> FindDigest(std::string_view text) {
  std::size_t runStart = 0;
  for (std::size_t pos = 0; pos <= text.size();) {
    const std::size_t length = CharLengthAt(text, pos);
    // Only single-byte characters count, so a byte inside a double-byte character never joins a
    // run.
    const bool hex = length == 1 && HexValue(text[pos]) >= 0;
    if (!hex) {
      // Each run is tried as it ends; a run of 63 or 65 digits fails the length test and is
      // skipped whole.
      if (auto digest = DigestFromHex(text.substr(runStart, pos - runStart))) return digest;
      if (length == 0) break;
      runStart = pos + length;
    }
    pos += length;
  }
  return std::nullopt;
}

}  // namespace

std::optional<ReleaseNotice> ParseReleaseNotice(std::string_view homePage) {
  const std::vector<GbText> fields = SplitAtAscii(TextBetween(homePage, "0【", "】0"), '|');
  if (fields.size() < 3) return std::nullopt;
  const std::optional<Version> version = ParseVersion(fields[0]);
  const std::string_view folderName = TrimBlanks(fields[1], " ");
  if (!version || folderName.empty()) return std::nullopt;

  std::string_view versionText = TrimBlanks(fields[0], " ");
  // A notice written "19.9.14." yields the versionText "19.9.14".
  if (versionText.ends_with('.')) versionText.remove_suffix(1);
  return ReleaseNotice{.version = *version,
                       .versionText = GbText(versionText),
                       .folderName = GbText(folderName),
                       .sha256 = FindDigest(fields[2])};
}

GbText ReleaseFolderName(const ReleaseNotice& notice) { return "QuilloV" + notice.versionText; }

}  // namespace quillo
