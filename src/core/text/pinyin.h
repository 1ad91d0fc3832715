// Pinyin: the readings of Chinese characters as a user types them, without tones ("xing",
// "lv" for lü), from a table the build generates out of Unicode's Han database.
#pragma once

#include <cstddef>
#include <string_view>

namespace quillo {

// The readings of one character, the common one first; empty for a character without reading.
class PinyinReadings {
 public:
  PinyinReadings() = default;
  PinyinReadings(const std::string_view* syllables, std::size_t count)
      : syllables_(syllables), count_(count) {}
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  std::string_view operator[](std::size_t i) const { return syllables_[i]; }

 private:
  const std::string_view* syllables_ = nullptr;
  std::size_t count_ = 0;
};

// The readings of the GB18030 character that starts at `text[pos]`, taken as CharLengthAt
// counts it: none for ASCII, broken bytes or a position at or past the end.
PinyinReadings ReadingsAt(std::string_view text, std::size_t pos);
// Whether some character reads `letters` or a reading that starts with them.
bool BeginsAReading(std::string_view letters);

// The same for `character`, the bytes of exactly one character (none for anything else).
PinyinReadings ReadingsOfCharacter(std::string_view character);

}  // namespace quillo
