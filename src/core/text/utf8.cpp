// UTF-8 <-> GB18030 through UTF-16, for native file names and tests.
#include <cstdint>

#include "core/text/text.h"

namespace quillo {
namespace {

// U+FFFD, written for each malformed UTF-8 sequence and each lone surrogate.
constexpr char16_t kReplacement = 0xFFFD;

// Malformed input becomes one U+FFFD per maximal ill-formed subpart, as Unicode recommends.
std::u16string Utf8ToUtf16(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  const auto* b = reinterpret_cast<const unsigned char*>(utf8.data());
  const std::size_t n = utf8.size();
  for (std::size_t i = 0; i < n;) {
    const unsigned char lead = b[i];
    if (lead < 0x80) {
      out += static_cast<char16_t>(lead);
      ++i;
      continue;
    }
    // Leads C0, C1 and F5-FF and stray continuation bytes 80-BF leave length at 0. They fail below
    // with used at 1 and give one U+FFFD for that byte.
    std::size_t length = 0;
    std::uint32_t cp = 0;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2, cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3, cp = lead & 0x0F;
      // These bounds on the second byte refuse overlong forms (E0 below A0, F0 below 90), the
      // surrogates (ED above 9F) and points past U+10FFFF (F4 above 8F).
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4, cp = lead & 0x07;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    }
    std::size_t used = 1;
    bool valid = length != 0;
    for (; valid && used < length; ++used) {
      // A sequence cut off by the end consumes what is there: "E2 82" at the end gives one U+FFFD
      // for both bytes.
      if (i + used >= n) {
        valid = false;
        break;
      }
      const unsigned char c = b[i + used];
      const bool inRange = used == 1 ? c >= low && c <= high : c >= 0x80 && c <= 0xBF;
      // The offending byte is not counted in used, so it starts the next character: "E2 41" gives
      // U+FFFD then 'A'.
      if (!inRange) {
        valid = false;
        break;
      }
      cp = cp << 6 | (c & 0x3F);
    }
    if (!valid) {
      out += kReplacement;
      i += used;
      continue;
    }
    if (cp < 0x10000) {
      out += static_cast<char16_t>(cp);
    } else {
      // Example: U+1F600 minus 0x10000 is 0xF600, giving the pair D83D DE00.
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    }
    i += length;
  }
  return out;
}

// Lone surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view utf16) {
  std::string out;
  // Three bytes per unit is enough: a BMP unit takes at most three, and a surrogate pair takes
  // four bytes for two units.
  out.reserve(utf16.size() * 3);
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    std::uint32_t cp = utf16[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
        utf16[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = kReplacement;
    }
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | cp >> 6);
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | cp >> 12);
      out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | cp >> 18);
      out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
      out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

}  // namespace

std::string GbToUtf8(std::string_view gb) { return Utf16ToUtf8(ToUtf16(gb)); }

GbText Utf8ToGb(std::string_view utf8) { return FromUtf16(Utf8ToUtf16(utf8)); }

}  // namespace quillo
