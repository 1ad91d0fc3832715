// Character-aware operations on GB18030 text. GB18030 cannot be scanned backwards (a trail
// byte may look like a lead byte or like ASCII), so every search walks from the start.
#include "core/text/text.h"

#include <climits>

namespace quillo {
namespace {

bool InRange(unsigned char c, unsigned char low, unsigned char high) { return c >= low && c <= high; }

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Start of the first character at or after the 1-based position `from`.
std::size_t FirstBoundaryFrom(std::string_view text, std::size_t from) {
  // `from` is 1-based: from 1 or 0 gives position 0, and from 3 in "\x81\x40a" gives 2, the first
  // character start not before byte 3.
  std::size_t pos = 0;
  while (pos < text.size() && pos + 1 < from) pos += CharLengthAt(text, pos);
  return pos;
}

bool IsBoundary(std::string_view text, std::size_t start, std::size_t target) {
  std::size_t pos = start;
  while (pos < target) pos += CharLengthAt(text, pos);
  return pos == target;
}

// Markers spell a double quote as "#引号" so that callers need not escape it.
GbText WithQuotes(std::string_view marker) {
  static const GbText kQuotePlaceholder = "#引号";
  GbText result;
  std::size_t start = 1;
  // FindText returns 1-based positions and 0 for none, so `start` stays 1-based and the loop ends
  // on 0.
  while (const std::size_t found = FindText(marker, kQuotePlaceholder, start)) {
    result.append(marker.substr(start - 1, found - start)).push_back('"');
    start = found + kQuotePlaceholder.size();
  }
  result.append(marker.substr(start - 1));
  return result;
}

}  // namespace

std::size_t CharLengthAt(std::string_view text, std::size_t pos) {
  if (pos >= text.size()) return 0;
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  // A lead byte at the last position, or one whose second byte fits neither pattern, counts as a
  // one-byte character, so every walk always advances.
  if (!InRange(byte(pos), 0x81, 0xFE) || pos + 1 >= text.size()) return 1;
  const unsigned char second = byte(pos + 1);
  if (InRange(second, 0x40, 0x7E) || InRange(second, 0x80, 0xFE)) return 2;
  if (InRange(second, 0x30, 0x39) && pos + 3 < text.size() && InRange(byte(pos + 2), 0x81, 0xFE) &&
      InRange(byte(pos + 3), 0x30, 0x39)) {
    return 4;
  }
  return 1;
}

// Stops before the first character that would cross `maxBytes`, so no character is split. Cutting
// "a\x81\x40" to 2 bytes keeps only "a".
GbText CutToBytes(std::string_view text, std::size_t maxBytes) {
  std::size_t end = 0;
  while (end < text.size()) {
    const std::size_t next = end + CharLengthAt(text, end);
    if (next > maxBytes) break;
    end = next;
  }
  return GbText(text.substr(0, end));
}

GbText LastBytes(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return GbText(text);
  const std::size_t earliest = text.size() - maxBytes;
  std::size_t pos = 0;
  while (pos < earliest) pos += CharLengthAt(text, pos);
  return GbText(text.substr(pos));
}

std::size_t FindAsciiChar(std::string_view text, char ascii, std::size_t from) {
  for (std::size_t pos = FirstBoundaryFrom(text, from); pos < text.size();) {
    const std::size_t length = CharLengthAt(text, pos);
    // Only one-byte characters compare, so an ASCII-valued trail byte inside a two-byte character
    // is never taken for `ascii`. The result is 1-based, with 0 for not found.
    if (length == 1 && text[pos] == ascii) return pos + 1;
    pos += length;
  }
  return 0;
}

std::size_t FindLastAsciiChar(std::string_view text, char ascii) {
  std::size_t found = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t length = CharLengthAt(text, pos);
    if (length == 1 && text[pos] == ascii) found = pos + 1;
    pos += length;
  }
  return found;
}

std::size_t FindText(std::string_view text, std::string_view needle, std::size_t from,
                     bool ignoreAsciiCase) {
  if (from == 0) from = 1;
  // An empty needle is found at `from` while it is at most one past the end: in "ab", from 3 gives
  // 3 and from 4 gives 0.
  if (needle.empty()) return from <= text.size() + 1 ? from : 0;
  for (std::size_t pos = FirstBoundaryFrom(text, from); pos + needle.size() <= text.size();
       pos += CharLengthAt(text, pos)) {
    const std::string_view candidate = text.substr(pos, needle.size());
    const bool equal = ignoreAsciiCase ? EqualsIgnoringAsciiCase(candidate, needle) : candidate == needle;
    // The match must also end on a character boundary. Needle "\x81" against text "\x81\x40" is
    // rejected, because that byte starts a two-byte character.
    if (equal && IsBoundary(text, pos, pos + needle.size())) {
      return pos + 1;
    }
  }
  return 0;
}

std::vector<GbText> SplitAtAscii(std::string_view text, char separator) {
  std::vector<GbText> pieces;
  std::size_t start = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t length = CharLengthAt(text, pos);
    if (length == 1 && text[pos] == separator) {
      // Adjacent separators give empty pieces, and a text with no separator gives one piece.
      pieces.emplace_back(text.substr(start, pos - start));
      start = pos + 1;
    }
    pos += length;
  }
  pieces.emplace_back(text.substr(start));
  return pieces;
}

GbText TextBetween(std::string_view text, std::string_view leftMarker,
                   std::string_view rightMarker, std::size_t from, bool ignoreAsciiCase) {
  const GbText left = WithQuotes(leftMarker);
  const GbText right = WithQuotes(rightMarker);
  const std::size_t leftPos = FindText(text, left, from, ignoreAsciiCase);
  if (leftPos == 0) return {};
  const std::size_t start = leftPos - 1 + left.size();
  // Searches from the byte just after the left marker, in 1-based form. Both a missing marker and
  // an empty span yield an empty result.
  const std::size_t rightPos = FindText(text, right, start + 1, ignoreAsciiCase);
  if (rightPos == 0) return {};
  return GbText(text.substr(start, rightPos - 1 - start));
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t pos = 0; pos < a.size();) {
    const std::size_t length = CharLengthAt(a, pos);
    // Character lengths are compared per position, so a byte split differently in each string
    // counts as unequal. Case folds only for one-byte characters.
    if (length != CharLengthAt(b, pos)) return false;
    if (length == 1 ? AsciiLower(a[pos]) != AsciiLower(b[pos])
                    : a.compare(pos, length, b, pos, length) != 0) {
      return false;
    }
    pos += length;
  }
  return true;
}

int LeadingInteger(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
  bool negative = false;
  // Only spaces and tabs are skipped before the sign. Text without digits gives 0.
  if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) negative = text[pos++] == '-';
  long long value = 0;  // saturates at the int range
  for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
    value = value * 10 + (text[pos] - '0');
    // The value is capped at INT_MAX + 1, so "-99999999999" gives INT_MIN while "99999999999" is
    // clamped below to INT_MAX.
    if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) return static_cast<int>(-value);
  return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

std::string_view TrimBlanks(std::string_view text, std::string_view blanks) {
  const std::size_t first = text.find_first_not_of(blanks);
  // Text made only of blanks, or empty text, gives an empty view. Otherwise the result views the
  // caller's text.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace quillo
