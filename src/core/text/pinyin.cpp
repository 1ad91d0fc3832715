#include "core/text/pinyin.h"

#include <algorithm>
#include <iterator>

#include "core/text/text.h"

namespace quillo {
namespace {

#include "core/text/pinyin_table.inc"

PinyinReadings ReadingSet(std::uint32_t set) {
  return {kSetSyllables + kSetStarts[set], static_cast<std::size_t>(kSetStarts[set + 1] - kSetStarts[set])};
}

}  // namespace

std::string_view PinyinReadings::operator[](std::size_t i) const { return kSyllables[syllables_[i]]; }

PinyinReadings ReadingsAt(std::string_view text, std::size_t pos) {
  const std::size_t length = CharLengthAt(text, pos);
  const auto* b = reinterpret_cast<const unsigned char*>(text.data() + pos);
  if (length == 2) {
    return ReadingSet(kTwoByteSets[(b[0] - 0x81) * 190 + (b[1] - (b[1] < 0x7F ? 0x40 : 0x41))]);
  }
  if (length != 4) return {};
  const std::uint32_t index =
      (b[0] - 0x81) * 12600u + (b[1] - 0x30) * 1260u + (b[2] - 0x81) * 10u + (b[3] - 0x30);
  // The first entry at or after index << kSetBits is this code's when its index matches.
  const auto found = std::lower_bound(std::begin(kFourByteSets), std::end(kFourByteSets), index << kSetBits);
  if (found == std::end(kFourByteSets) || *found >> kSetBits != index) return {};
  return ReadingSet(*found & ((1u << kSetBits) - 1));
}

}  // namespace quillo
