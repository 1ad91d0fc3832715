/*
 * Looks up the pinyin readings of one GB18030 character in build-generated tables. A two-byte
 * character indexes kTwoByteSets directly by lead and trail. A four-byte character is found by
 * binary search over sorted entries that pack the linear index above kSetBits bits of a set
 * number. A set number selects a slice of kSetSyllables bounded by consecutive kSetStarts entries.
 * The returned PinyinReadings point into these static tables.
 */
#include "core/text/pinyin.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "core/text/text.h"

namespace quillo {
namespace {

#include "core/text/pinyin_table.inc"

PinyinReadings ReadingSet(std::uint32_t set) {
  // The slice of set `set` ends where set `set + 1` begins.
  return {kSetSyllables + kSetStarts[set], static_cast<std::size_t>(kSetStarts[set + 1] - kSetStarts[set])};
}

}  // namespace

PinyinReadings ReadingsAt(std::string_view text, std::size_t pos) {
  return pos < text.size() ? ReadingsOfCharacter(text.substr(pos, CharLengthAt(text, pos))) : PinyinReadings{};
}

// A linear scan over every syllable of every set. Empty `letters` is true whenever any syllable
// exists.
bool BeginsAReading(std::string_view letters) {
  return std::any_of(std::begin(kSetSyllables), std::end(kSetSyllables),
                     [&](std::string_view syllable) { return syllable.starts_with(letters); });
}

PinyinReadings ReadingsOfCharacter(std::string_view character) {
  const std::size_t length = character.size();
  const auto* b = reinterpret_cast<const unsigned char*>(character.data());
  const auto lead = [](unsigned char c) { return c >= 0x81 && c <= 0xFE; };
  const auto digit = [](unsigned char c) { return c >= 0x30 && c <= 0x39; };
  if (length == 2) {
    // Trails below 0x40, 0x7F and 0xFF have no slot in the 190-entry row.
    if (!lead(b[0]) || b[1] < 0x40 || b[1] == 0x7F || b[1] == 0xFF) return {};
    return ReadingSet(kTwoByteSets[(b[0] - 0x81) * 190 + (b[1] - (b[1] < 0x7F ? 0x40 : 0x41))]);
  }
  if (length != 4 || !lead(b[0]) || !digit(b[1]) || !lead(b[2]) || !digit(b[3])) return {};
  const std::uint32_t index =
      (b[0] - 0x81) * 12600u + (b[1] - 0x30) * 1260u + (b[2] - 0x81) * 10u + (b[3] - 0x30);
  // The first entry at or after index << kSetBits is this code's when its index matches.
  const auto found = std::lower_bound(std::begin(kFourByteSets), std::end(kFourByteSets), index << kSetBits);
  // The entry found may belong to a later index, in which case this code has no readings.
  if (found == std::end(kFourByteSets) || *found >> kSetBits != index) return {};
  return ReadingSet(*found & ((1u << kSetBits) - 1));
}

}  // namespace quillo
