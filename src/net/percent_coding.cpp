/*
 * Converts between system text and the percent-escaped UTF-8 of URLs. Decoding works bytewise on
 * the escaped form and converts from UTF-8 only afterwards. Both encoders first turn the whole
 * text into UTF-8 and then judge it byte by byte: one keeps only the unreserved set, the other
 * escapes only what a URL cannot carry.
 */
#include "net/percent_coding.h"

namespace quillo {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Uppercase hex, high nibble first: 0xE4 becomes "%E4".
void AppendEscaped(std::string& out, unsigned char byte) {
  out += '%';
  out += kHexDigits[byte >> 4];
  out += kHexDigits[byte & 0x0F];
}

bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

bool MayNotStandInUrl(unsigned char c) {
  return c <= 0x20 || c >= 0x7F ||
         std::string_view("\"<>\\^`{|}").find(static_cast<char>(c)) != std::string_view::npos;
}

}  // namespace

GbText PercentDecode(std::string_view text, bool fromUtf8) {
  std::string bytes;
  bytes.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size(); ++pos) {
    // Both digit positions must lie inside the text, so "%4" at the end or "%G1" is copied
    // literally.
    if (text[pos] == '%' && pos + 2 < text.size() && HexValue(text[pos + 1]) >= 0 &&
        HexValue(text[pos + 2]) >= 0) {
      bytes += static_cast<char>(HexValue(text[pos + 1]) * 16 + HexValue(text[pos + 2]));
      pos += 2;
    } else {
      bytes += text[pos];
    }
  }
  return fromUtf8 ? Utf8ToGb(bytes) : bytes;
}

std::string PercentEncodeUtf8(std::string_view text) {
  std::string out;
  // Each UTF-8 byte is judged alone, so one Chinese character becomes three escapes.
  for (const char c : GbToUtf8(text)) {
    if (IsUnreserved(static_cast<unsigned char>(c))) {
      out += c;
    } else {
      AppendEscaped(out, static_cast<unsigned char>(c));
    }
  }
  return out;
}

std::string EscapeUrlForWire(std::string_view url) {
  std::string out;
  for (const char c : GbToUtf8(url)) {
    if (MayNotStandInUrl(static_cast<unsigned char>(c))) {
      AppendEscaped(out, static_cast<unsigned char>(c));
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace quillo
