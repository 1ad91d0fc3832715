/*
 * Parses dotted release numbers, compares them part by part and prints them back. ParseVersion
 * turns text into a Version whose parts are plain numbers. CompareVersions and VersionText work
 * only on those parts, so "19.9.13." and "19.9.13" parse to the same value and both print as
 * "19.9.13".
 */
#include "net/version.h"

#include <algorithm>
#include <string>

namespace quillo {
namespace {

// Limits on the number of parts and on the digits in one part.
constexpr std::size_t kMaxParts = 6;
// Nine digits is at most 999,999,999, which fits in uint32, so the stoul result below is never cut
// off.
constexpr std::size_t kMaxPartDigits = 9;

}  // namespace

std::optional<Version> ParseVersion(std::string_view text) {
  text = TrimBlanks(text, " ");
  if (text.empty()) return std::nullopt;
  // Only one trailing "." is dropped, so "19.9.13.." keeps an empty last part and is refused.
  if (text.ends_with('.')) text.remove_suffix(1);

  Version version;
  for (const GbText& part : SplitAtAscii(text, '.')) {
    const bool allDigits =
        std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (part.empty() || part.size() > kMaxPartDigits || !allDigits) return std::nullopt;
    version.parts.push_back(static_cast<std::uint32_t>(std::stoul(part)));
  }
  // The count is checked after every part parsed, so "1.2.3.4.5.6.7" is refused even though each
  // part is valid.
  if (version.parts.size() > kMaxParts) return std::nullopt;
  return version;
}

std::strong_ordering CompareVersions(const Version& a, const Version& b) {
  const std::size_t count = std::max(a.parts.size(), b.parts.size());
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t left = i < a.parts.size() ? a.parts[i] : 0;
    const std::uint32_t right = i < b.parts.size() ? b.parts[i] : 0;
    // For 19.10.1 against 19.9.13, index 1 compares 10 with 9, so the first is greater and index 2
    // is never reached.
    if (left != right) return left <=> right;
  }
  return std::strong_ordering::equal;
}

GbText VersionText(const Version& version) {
  GbText text;
  for (const std::uint32_t part : version.parts) {
    if (!text.empty()) text += '.';
    text += std::to_string(part);
  }
  return text;
}

}  // namespace quillo
