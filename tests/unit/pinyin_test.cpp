#include "core/text/pinyin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/text.h"

namespace quillo {
namespace {

std::vector<std::string> Readings(std::string_view text, std::size_t pos = 0) {
  const PinyinReadings readings = ReadingsAt(text, pos);
  std::vector<std::string> out;
  for (std::size_t i = 0; i < readings.size(); ++i) out.emplace_back(readings[i]);
  return out;
}

using Syllables = std::vector<std::string>;

TEST(ReadingsAt, GivesEachReadingOfACharacterTheCommonOneFirst) {
  struct Case {
    std::string text;
    Syllables expected;
  } cases[] = {
      {"您", {"nin"}},
      {"好", {"hao"}},
      {"请", {"qing"}},
      {"稍", {"shao"}},
      {"等", {"deng"}},
      {"啊", {"a"}},           // the first character of the two-byte Han area
      {"女", {"nv"}},          // u-umlaut typed as v
      {"行", {"xing", "hang", "heng"}},
      {"长", {"zhang", "chang"}},
      {"重", {"zhong", "chong"}},
      {"乐", {"le", "yue"}},
      {"绿", {"lv", "lu"}},
      {"\x81\x39\xEE\x39", {"qiu"}},   // U+3400, four bytes in the BMP
      {"\x95\x32\x82\x36", {"he"}},    // U+20000, four bytes beyond the BMP
      {"\xFE\x51", {"zuo"}},           // U+20087 by its two-byte code
      {"\x95\x32\x90\x31", {"zuo"}},   // and by its four-byte code
      {"\x96\x30\xAB\x31", {"chu"}},   // U+228F5, known only to the historical dictionary
      {"\x81\x30\xD2\x30", {}},        // U+0407, four bytes without reading
      {"a", {}},
      {"，", {}},
      {"\x81", {}},                    // a lead byte cut off
      {"\x81\x30\xD2", {}},            // a four-byte code cut short
      {"", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Readings(c.text), c.expected) << GbToUtf8(c.text);
  }
}

TEST(ReadingsAt, ReadsTheCharacterAtTheGivenPosition) {
  EXPECT_EQ(Readings("a您好", 1), Syllables{"nin"});
  EXPECT_EQ(Readings("a您好", 3), Syllables{"hao"});
  EXPECT_EQ(Readings("a您好", 5), Syllables{});  // past the end
}

TEST(ReadingsOfCharacter, ReadsOnlyBytesThatAreOneCharacter) {
  struct Case {
    std::string bytes;
    bool read;
  } cases[] = {
      {"行", true},
      {"\x81\x39\xEE\x39", true},
      {"行a", false},
      {"ab", false},
      {"\xB0\x7F", false},
      {"\xB0\xFF", false},
      {"\x81\x39\xEE\x41", false},
      {"\x81\x39\x39\x39", false},
      {"\x81", false},
      {"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(!ReadingsOfCharacter(c.bytes).empty(), c.read) << GbToUtf8(c.bytes);
  }
}

// Every character of the common Han area (rows 0xB0-0xF7, 6763 characters) has a reading.
TEST(ReadingsAt, CoversEveryCommonHanCharacter) {
  int without = 0;
  for (int lead = 0xB0; lead <= 0xF7; ++lead) {
    for (int trail = 0xA1; trail <= 0xFE; ++trail) {
      if (lead == 0xD7 && trail >= 0xFA) continue;  // the row's unused codes
      const std::string character{static_cast<char>(lead), static_cast<char>(trail)};
      if (ReadingsAt(character, 0).empty()) ++without;
    }
  }
  EXPECT_EQ(without, 0);
}

}  // namespace
}  // namespace quillo
