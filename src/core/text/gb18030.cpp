// GB18030 <-> UTF-16 from our own tables: Windows code page 54936 is missing under Wine, and
// one codec on both platforms keeps the bytes identical everywhere.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>

#include "core/text/text.h"

namespace quillo {
namespace {

struct SupplementaryTwoByte {
  std::uint16_t code;
  std::uint32_t codePoint;
};
// A run of consecutive four-byte linear indexes, from `index` up to the next entry's index, mapped
// to consecutive code points from `codePoint`; a codePoint of 0 marks a run with no characters.
struct FourByteRun {
  std::uint32_t index;
  std::uint32_t codePoint;
};

#include "core/text/gb18030_table.inc"

constexpr char16_t kReplacement = 0xFFFD;
// Linear index of 0x90308130, the four-byte code of U+10000; the planes follow linearly.
constexpr std::uint32_t kSupplementaryIndex = (0x90 - 0x81) * 12600;

// The four bytes as one mixed-radix number (10, 126, 10 and 10 values), so 0x81308130 is 0 and
// 0x81308131 is 1.
std::uint32_t FourByteIndex(const unsigned char* b) {
  return (b[0] - 0x81) * 12600u + (b[1] - 0x30) * 1260u + (b[2] - 0x81) * 10u + (b[3] - 0x30);
}

// Inverse of FourByteIndex, packed with the high byte first: index 0 gives 0x81308130 and index 10
// gives 0x81308230.
std::uint32_t FourByteCode(std::uint32_t index) {
  return (0x81 + index / 12600) << 24 | (0x30 + index / 1260 % 10) << 16 |
         (0x81 + index / 10 % 126) << 8 | (0x30 + index % 10);
}

// 0 when the four-byte code has no character.
std::uint32_t DecodeFourByte(std::uint32_t index) {
  // Every index from 189000 on maps straight to a code point: 189000 is U+10000, and 189001 is
  // U+10001. An index past U+10FFFF has no character.
  if (index >= kSupplementaryIndex) {
    const std::uint32_t cp = 0x10000 + (index - kSupplementaryIndex);
    return cp <= 0x10FFFF ? cp : 0;
  }
  // upper_bound and the step back find the last run starting at or before `index`. An index before
  // the first run has no character.
  auto run = std::upper_bound(std::begin(kFourByteRuns), std::end(kFourByteRuns), index,
                              [](std::uint32_t i, const FourByteRun& r) { return i < r.index; });
  if (run == std::begin(kFourByteRuns)) return 0;
  --run;
  // The last entry only ends the run before it, so an index at or past it decodes to nothing.
  if (run->codePoint == 0 || run + 1 == std::end(kFourByteRuns)) return 0;
  return run->codePoint + (index - run->index);
}

std::uint32_t DecodeTwoByte(unsigned char lead, unsigned char trail) {
  const std::uint16_t code = static_cast<std::uint16_t>(lead << 8 | trail);
  // Each lead has 190 trails, 0x40-0x7E then 0x80-0xFE with 0x7F skipped, so lead 0x81 with trail
  // 0x80 is entry 63. A zero entry falls back to the list of two-byte codes for supplementary
  // characters.
  const std::uint16_t unit = kTwoByte[(lead - 0x81) * 190 + (trail - (trail < 0x7F ? 0x40 : 0x41))];
  if (unit != 0) return unit;
  for (const auto& s : kTwoByteSupplementary) {
    if (s.code == code) return s.codePoint;
  }
  return 0;
}

// Packed GB18030 code of every BMP code point: 0x8140-0xFEFE two bytes, from 0x81308130 four
// bytes, 0 none. Built once, on first use.
const std::uint32_t* BmpEncodeTable() {
  static const std::unique_ptr<std::uint32_t[]> table = [] {
    auto t = std::make_unique<std::uint32_t[]>(0x10000);
    for (std::uint32_t i = 0; i < std::size(kTwoByte); ++i) {
      if (kTwoByte[i] == 0) continue;
      const std::uint32_t trail = i % 190 + 0x40;
      // Reverses the entry layout: entry 63 is trail 63 + 0x40 = 0x7F, which is moved past the gap
      // to 0x80.
      t[kTwoByte[i]] = (0x81 + i / 190) << 8 | (trail < 0x7F ? trail : trail + 1);
    }
    for (std::size_t r = 0; r + 1 < std::size(kFourByteRuns); ++r) {
      if (kFourByteRuns[r].codePoint == 0) continue;
      for (std::uint32_t index = kFourByteRuns[r].index; index < kFourByteRuns[r + 1].index; ++index) {
        // Each index of the run encodes the code point at the same offset from the run's start.
        t[kFourByteRuns[r].codePoint + (index - kFourByteRuns[r].index)] = FourByteCode(index);
      }
    }
    return t;
  }();
  return table.get();
}

void AppendCodePoint(std::u16string& out, std::uint32_t cp) {
  // A code point of 0 (nothing decoded) becomes U+FFFD. Above the BMP it becomes a surrogate pair:
  // U+1F600 gives 0xD83D 0xDE00.
  if (cp == 0) {
    out += kReplacement;
  } else if (cp < 0x10000) {
    out += static_cast<char16_t>(cp);
  } else {
    cp -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (cp >> 10));
    out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
  }
}

void AppendCode(GbText& out, std::uint32_t code) {
  // Only four-byte codes exceed 0xFFFF. Bytes are written high first.
  if (code > 0xFFFF) {
    out += static_cast<char>(code >> 24);
    out += static_cast<char>(code >> 16);
  }
  out += static_cast<char>(code >> 8);
  out += static_cast<char>(code);
}

void AppendSupplementary(GbText& out, std::uint32_t cp) {
  // A supplementary character that has a two-byte code is written that way. Any other uses the
  // linear four-byte range that starts at 0x90308130.
  for (const auto& s : kTwoByteSupplementary) {
    if (s.codePoint == cp) {
      AppendCode(out, s.code);
      return;
    }
  }
  AppendCode(out, FourByteCode(kSupplementaryIndex + (cp - 0x10000)));
}

}  // namespace

std::u16string ToUtf16(std::string_view gb) {
  std::u16string out;
  // Each character yields at most one unit per byte, so the input size is enough.
  out.reserve(gb.size());
  const auto* bytes = reinterpret_cast<const unsigned char*>(gb.data());
  for (std::size_t pos = 0; pos < gb.size();) {
    const std::size_t length = CharLengthAt(gb, pos);
    if (length == 2) {
      AppendCodePoint(out, DecodeTwoByte(bytes[pos], bytes[pos + 1]));
    } else if (length == 4) {
      AppendCodePoint(out, DecodeFourByte(FourByteIndex(bytes + pos)));
    } else if (bytes[pos] < 0x80) {
      out += static_cast<char16_t>(bytes[pos]);
    } else {
      // A lone byte of 0x80 or above (0x80, 0xFF, or a lead byte with no valid trail) becomes
      // U+FFFD, and only that byte is consumed.
      out += kReplacement;
    }
    pos += length;
  }
  return out;
}

GbText FromUtf16(std::u16string_view utf16) {
  GbText out;
  out.reserve(utf16.size() * 2);
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    const char16_t unit = utf16[i];
    if (unit < 0x80) {
      out += static_cast<char>(unit);
    } else if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
               utf16[i + 1] <= 0xDFFF) {
      // Only a high surrogate followed by a low one is joined. The ++i skips the low half.
      AppendSupplementary(out, 0x10000 + ((unit - 0xD800u) << 10) + (utf16[i + 1] - 0xDC00u));
      ++i;
    } else if (const std::uint32_t code = BmpEncodeTable()[unit]; code != 0) {
      AppendCode(out, code);
    } else {
      out += '?';  // a lone surrogate or a private-use point GB18030 gave away
    }
  }
  return out;
}

}  // namespace quillo
