#include "core/text/text.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdint>
#include <optional>
#include <string>

namespace quillo {
namespace {

// Characters written as bytes, so the cases read the same whatever the compiler's charset.
const std::string kBiao = "\xB1\xED";      // 表: no ASCII byte inside
const std::string kBing = "\x95\x5C";      // 昞: trail byte "\"
const std::string kJue = "\x81\x7C";       // 亅: trail byte "|"
const std::string kHong = "\xBA\x43";      // 篊: trail byte "C"
const std::string kYi = "\x81\x30\xD2\x30";  // Ї (U+0407): four bytes
const std::string kGrin = "\x94\x39\xFC\x36";  // U+1F600: four bytes

TEST(CharLengthAt, CountsOneTwoOrFourBytesAndNeverStalls) {
  struct Case {
    std::string text;
    std::size_t pos;
    std::size_t expected;
  } cases[] = {
      {"a", 0, 1},
      {kBiao, 0, 2},
      {kBing, 0, 2},
      {kYi, 0, 4},
      {kGrin, 0, 4},
      {"\x81", 0, 1},              // lead at the end
      {"\x81\x7F", 0, 1},          // 0x7F is no trail byte
      {"\x81\xFF", 0, 1},          // nor is 0xFF
      {"\x81\x30\xD2", 0, 1},      // four-byte code cut short
      {"\x81\x30\x30\x30", 0, 1},  // third byte out of range
      {"\x81\x30\xD2\x41", 0, 1},  // fourth byte out of range
      {"\x80", 0, 1},
      {"\xFF", 0, 1},
      {"ab", 2, 0},  // past the end
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CharLengthAt(c.text, c.pos), c.expected) << testing::PrintToString(c.text);
  }
}

TEST(CutToBytes, NeverSplitsACharacter) {
  const std::string text = "a" + kBiao + kGrin + "b";  // bytes: 1 | 2 3 | 4 5 6 7 | 8
  struct Case {
    std::size_t max;
    std::string expected;
  } cases[] = {
      {0, ""},          {1, "a"},        {2, "a"},  // inside 表
      {3, "a" + kBiao}, {5, "a" + kBiao},           // inside the emoji
      {6, "a" + kBiao}, {7, "a" + kBiao + kGrin},   {100, text},
  };
  for (const auto& c : cases) EXPECT_EQ(CutToBytes(text, c.max), c.expected) << c.max;
}

TEST(LastBytes, StartsOnACharacterBoundary) {
  const std::string text = "a" + kBiao + kGrin + "b";
  struct Case {
    std::size_t max;
    std::string expected;
  } cases[] = {
      {0, ""}, {1, "b"}, {2, "b"}, {4, "b"}, {5, kGrin + "b"}, {6, kGrin + "b"},
      {7, kBiao + kGrin + "b"}, {8, text}, {100, text},
  };
  for (const auto& c : cases) EXPECT_EQ(LastBytes(text, c.max), c.expected) << c.max;
  // A trail byte that looks like a lead byte must not shift the boundaries.
  const std::string pairs = "\xB1\xB1\xB1\xB1";  // two characters 0xB1B1
  EXPECT_EQ(LastBytes(pairs, 3), "\xB1\xB1");
}

TEST(FindAsciiChar, SkipsTrailBytesOfDoubleByteCharacters) {
  struct Case {
    std::string text;
    char ascii;
    std::size_t from;
    std::size_t expected;
  } cases[] = {
      {kBiao + "\\", '\\', 1, 3},
      {kBing, '\\', 1, 0},
      {kBing + "\\", '\\', 1, 3},
      {kJue + "|" + kJue + "|", '|', 1, 3},
      {kJue + "|" + kJue + "|", '|', 4, 6},
      {kJue + "|" + kJue + "|", '|', 7, 0},
      {"a|b", '|', 2, 2},
      {"a|b", '|', 0, 2},  // 0 counts as the start
      {kHong, 'C', 1, 0},
      {kYi + "0", '0', 1, 5},  // 0x30 inside a four-byte code is no digit
      {"", '|', 1, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindAsciiChar(c.text, c.ascii, c.from), c.expected) << testing::PrintToString(c.text);
  }
}

TEST(FindAsciiChar, StartingInsideACharacterLooksFromTheNextOne) {
  // Position 2 is the trail byte "\" of 昞: it is not a character of its own.
  EXPECT_EQ(FindAsciiChar(kBing + "\\", '\\', 2), 3u);
}

TEST(FindLastAsciiChar, FindsTheLastWholeCharacter) {
  EXPECT_EQ(FindLastAsciiChar("C:\\a\\" + kBing, '\\'), 5u);
  EXPECT_EQ(FindLastAsciiChar(kBing + kBing, '\\'), 0u);
  EXPECT_EQ(FindLastAsciiChar("x", '\\'), 0u);
}

TEST(FindText, MatchesOnlyAtCharacterBoundaries) {
  struct Case {
    std::string text;
    std::string needle;
    std::size_t from;
    std::size_t expected;
  } cases[] = {
      {"abcabc", "bc", 1, 2},
      {"abcabc", "bc", 3, 5},
      {"abcabc", "bd", 1, 0},
      {"\xB1\xB1\xB1\xB1", "\xB1\xB1", 2, 3},     // not at the trail byte
      {"\xB1\xED\xB1", "\xED\xB1", 1, 0},         // straddles two characters
      {"x" + kBing + "y", "\\y", 1, 0},           // the "\" is a trail byte
      {"\x81\x30\xD2\x30", "\x81\x30", 1, 0},     // would end inside Ї
      {kBiao + "|" + kBiao, kBiao, 2, 4},
      {"abc", "", 2, 2},
      {"abc", "", 5, 0},
      {"ab", "abc", 1, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindText(c.text, c.needle, c.from), c.expected)
        << testing::PrintToString(c.text) << " / " << testing::PrintToString(c.needle);
  }
}

TEST(SplitAtAscii, KeepsEmptyPiecesAndDoubleByteCharacters) {
  using Pieces = std::vector<std::string>;
  struct Case {
    std::string text;
    Pieces expected;
  } cases[] = {
      {"1|" + kJue + "|", {"1", kJue, ""}},
      {"1||", {"1", "", ""}},
      {"", {""}},
      {"|", {"", ""}},
      {kJue + kJue, {kJue + kJue}},
      {"a|b|c", {"a", "b", "c"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitAtAscii(c.text, '|'), c.expected);
}

TEST(TextBetween, TakesTextAfterLeftUpToTheNextRight) {
  struct Case {
    std::string text, left, right, expected;
  } cases[] = {
      {"<a>x</a><a>y</a>", "<a>", "</a>", "x"},
      {"<a>x", "<a>", "</a>", ""},
      {"x</a>", "<a>", "</a>", ""},
      {"[" + kBing + "]", "[", "]", kBing},
      {"k=" + kJue + "|v|", "k=", "|", kJue},  // the trail "|" of 亅 is no delimiter
      {"abc", "", "c", "ab"},
  };
  for (const auto& c : cases) EXPECT_EQ(TextBetween(c.text, c.left, c.right), c.expected);
}

TEST(TextBetween, QuoteMarkerStartPositionAndCase) {
  struct Case {
    std::string text, left, right;
    std::size_t from;
    bool ignoreCase;
    std::string expected;
  } cases[] = {
      // "#引号" in either marker stands for a double quote.
      {"<a href=\"x.exe\">", "href=#引号", "#引号>", 1, false, "x.exe"},
      {"say \"#引号\"", "#引号", "#引号", 1, false, "#引号"},
      {"a#引b", "#引", "b", 1, false, ""},  // only the whole placeholder is replaced
      {"a#引b", "a", "b", 1, false, "#引"},
      // The start marker is searched from the position; the end marker after the start one.
      {"[1][2][3]", "[", "]", 1, false, "1"},
      {"[1][2][3]", "[", "]", 2, false, "2"},
      {"[1][2][3]", "[", "]", 4, false, "2"},
      {"[1][2][3]", "[", "]", 9, false, ""},
      {"[1][2][3]", "[", "]", 100, false, ""},
      {"[1][2][3]", "[", "]", 0, false, "1"},
      {"x" + kBing + "[y]", "[", "]", 3, false, "y"},  // a position inside a character
      {"ab", "", "", 2, false, ""},
      // Letter case.
      {"<TITLE>t</Title>", "<title>", "</title>", 1, true, "t"},
      {"<TITLE>t</Title>", "<title>", "</title>", 1, false, ""},
      {kHong + "[x]", "\xBA\x63", "]", 1, true, ""},  // 篊 is no letter to fold
      {"xa" + kBiao + "]", "A\xB1", "]", 1, true, ""},  // a marker ending inside 表
      {"Charset=UTF-8;", "charset=", ";", 1, true, "UTF-8"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TextBetween(c.text, c.left, c.right, c.from, c.ignoreCase), c.expected)
        << c.text << " from " << c.from;
  }
}

TEST(EqualsIgnoringAsciiCase, FoldsOnlyWholeAsciiLetters) {
  struct Case {
    std::string a, b;
    bool expected;
  } cases[] = {
      {"Quillo", "qUILLO", true},
      {"ab", "abc", false},
      {kHong, "\xBA\x63", false},            // 篊 and the character 0xBA63 differ
      {"X" + kHong, "x" + kHong, true},
      {kBiao, kBiao, true},
      {"[", "{", false},                     // no folding outside the letters
      {"@", "`", false},
      {"", "", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EqualsIgnoringAsciiCase(c.a, c.b), c.expected)
        << testing::PrintToString(c.a) << " / " << testing::PrintToString(c.b);
  }
}

TEST(LeadingInteger, TakesTheLeadingDecimalNumber) {
  struct Case {
    std::string text;
    int expected;
  } cases[] = {
      {"2000", 2000}, {" 12x", 12}, {"\t7", 7},   {"-3", -3},   {"+4", 4},
      {"abc", 0},     {"", 0},      {"-", 0},     {"- 3", 0},   {"1.9", 1},
      {"99999999999", 2147483647},  {"-99999999999", -2147483647 - 1},
      {kBiao + "1", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(LeadingInteger(c.text), c.expected) << c.text;
}

TEST(TrimBlanks, TrimsOnlyTheGivenBlanksAtBothEnds) {
  struct Case {
    std::string text, blanks, expected;
  } cases[] = {
      {" \t a b \t ", " \t", "a b"},
      {"\r\n a \r\n", " \t", "\r\n a \r\n"},
      {"\r\n a \r\n", " \t\r\n", "a"},
      {"\ta\t", " ", "\ta\t"},
      {" \t ", " \t", ""},
      {"", " \t", ""},
      {"\t" + kBing + kYi + "\t", " \t", kBing + kYi},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TrimBlanks(c.text, c.blanks), c.expected) << testing::PrintToString(c.text);
  }
  EXPECT_EQ(TrimBlanks(" \ta\t "), "a");  // spaces and tabs unless told
}

TEST(Conversion, KnownCharactersBothWays) {
  struct Case {
    std::string gb;
    std::u16string utf16;
    std::string utf8;
  } cases[] = {
      {"abc", u"abc", "abc"},
      {kBiao, u"\u8868", "\xE8\xA1\xA8"},
      {kBing, u"\u661E", "\xE6\x98\x9E"},
      {kYi, u"\u0407", "\xD0\x87"},
      {kGrin, u"\U0001F600", "\xF0\x9F\x98\x80"},
      {"\x90\x30\x81\x30", u"\U00010000", "\xF0\x90\x80\x80"},
      {"\xE3\x32\x9A\x35", u"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
      {"\xFE\x51", u"\U00020087", "\xF0\xA0\x82\x87"},  // a two-byte code beyond the BMP
      {"\x84\x31\xA4\x37", u"\uFFFD", "\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToUtf16(c.gb), c.utf16) << testing::PrintToString(c.gb);
    EXPECT_EQ(FromUtf16(c.utf16), c.gb) << testing::PrintToString(c.gb);
    EXPECT_EQ(GbToUtf8(c.gb), c.utf8) << testing::PrintToString(c.gb);
    EXPECT_EQ(Utf8ToGb(c.utf8), c.gb) << testing::PrintToString(c.gb);
  }
}

TEST(Conversion, InvalidInputIsReplacedNotDropped) {
  struct Case {
    std::string gb;
    std::u16string expected;
  } cases[] = {
      {"\x80", u"\uFFFD"},
      {"\xFF", u"\uFFFD"},
      {"\x81", u"\uFFFD"},
      {"\x81 ", u"\uFFFD "},
      {"\x81\x30\xD2", u"\uFFFD0\uFFFD"},
      {"\x85\x30\x81\x30", u"\uFFFD"},  // four-byte code with no character
      {"\xE3\x32\x9A\x36", u"\uFFFD"},  // just past U+10FFFF
      {"\x84\x39\xFE\x39", u"\uFFFD"},
  };
  for (const auto& c : cases) EXPECT_EQ(ToUtf16(c.gb), c.expected) << testing::PrintToString(c.gb);

  EXPECT_EQ(FromUtf16(u"a\xD800z"), "a?z");
  EXPECT_EQ(FromUtf16(u"\xDC00\xD800"), "??");
  EXPECT_EQ(FromUtf16(u"\uE816"), "?");  // private-use point whose code went to U+20087
  EXPECT_EQ(GbToUtf8("\x80"), "\xEF\xBF\xBD");
}

TEST(Conversion, MalformedUtf8BecomesOneReplacementPerBrokenSequence) {
  struct Case {
    std::string utf8;
    std::u16string expected;
  } cases[] = {
      {"\xC0\xAF", u"\uFFFD\uFFFD"},          // overlong
      {"\xE0\x80\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // encoded surrogate
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"\xE8\xA1", u"\uFFFD"},                // cut short
      {"\xE8\xA1z", u"\uFFFDz"},
      {"\xF0\x9F\x98", u"\uFFFD"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToUtf16(Utf8ToGb(c.utf8)), c.expected) << testing::PrintToString(c.utf8);
  }
}

// glibc's iconv is the reference the generated tables were made from; this checks them
// against it code by code.
class IconvReference : public testing::Test {
 protected:
  void SetUp() override {
    decoder_ = iconv_open("UTF-16LE", "GB18030");
    encoder_ = iconv_open("GB18030", "UTF-16LE");
    ASSERT_NE(decoder_, reinterpret_cast<iconv_t>(-1));
    ASSERT_NE(encoder_, reinterpret_cast<iconv_t>(-1));
  }
  void TearDown() override {
    iconv_close(decoder_);
    iconv_close(encoder_);
  }

  static std::optional<std::string> Run(iconv_t cd, const void* data, std::size_t size) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* in = static_cast<char*>(const_cast<void*>(data));
    std::size_t inLeft = size;
    char out[16];
    char* outPtr = out;
    std::size_t outLeft = sizeof(out);
    if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0) {
      return std::nullopt;
    }
    return std::string(out, outPtr);
  }

  // The UTF-16 glibc decodes `gb` to, or U+FFFD when it rejects it.
  std::u16string Decode(const std::string& gb) {
    auto bytes = Run(decoder_, gb.data(), gb.size());
    if (!bytes) return u"\uFFFD";
    return std::u16string(reinterpret_cast<const char16_t*>(bytes->data()), bytes->size() / 2);
  }
  // The GB18030 glibc encodes `utf16` to, or "?" when it rejects it.
  std::string Encode(const std::u16string& utf16) {
    return Run(encoder_, utf16.data(), utf16.size() * 2).value_or("?");
  }

  void ExpectSameDecoding(const std::string& gb) {
    if (ToUtf16(gb) != Decode(gb) && ++mismatches_ <= 10) {
      ADD_FAILURE() << "decoding " << testing::PrintToString(gb);
    }
  }
  void ExpectSameEncoding(const std::u16string& utf16) {
    if (FromUtf16(utf16) != Encode(utf16) && ++mismatches_ <= 10) {
      ADD_FAILURE() << "encoding U+" << std::hex << static_cast<unsigned>(utf16[0]);
    }
  }

  static std::string FourByte(std::uint32_t code) {
    return {static_cast<char>(code >> 24), static_cast<char>(code >> 16), static_cast<char>(code >> 8),
            static_cast<char>(code)};
  }

  iconv_t decoder_{};
  iconv_t encoder_{};
  int mismatches_ = 0;
};

TEST_F(IconvReference, EverySingleAndTwoByteCodeDecodesAlike) {
  for (int b = 0; b <= 0xFF; ++b) ExpectSameDecoding(std::string(1, static_cast<char>(b)));
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      if (trail != 0x7F) ExpectSameDecoding({static_cast<char>(lead), static_cast<char>(trail)});
    }
  }
  EXPECT_EQ(mismatches_, 0);
}

TEST_F(IconvReference, EveryFourByteCodeOfTheBmpAreaDecodesAlike) {
  for (std::uint32_t index = 0; index < 4 * 12600; ++index) {
    ExpectSameDecoding(FourByte((0x81 + index / 12600) << 24 | (0x30 + index / 1260 % 10) << 16 |
                                (0x81 + index / 10 % 126) << 8 | (0x30 + index % 10)));
  }
  EXPECT_EQ(mismatches_, 0);
}

TEST_F(IconvReference, FourByteCodesBeyondTheBmpAreaDecodeAlike) {
  // Every 7th code of every lead from 0x85 to 0xFE: unassigned areas, the planes and beyond.
  for (std::uint32_t index = 0; index < 0x7A * 12600; index += 7) {
    const std::uint32_t i = 4 * 12600 + index;
    ExpectSameDecoding(FourByte((0x81 + i / 12600) << 24 | (0x30 + i / 1260 % 10) << 16 |
                                (0x81 + i / 10 % 126) << 8 | (0x30 + i % 10)));
  }
  EXPECT_EQ(mismatches_, 0);
}

TEST_F(IconvReference, EveryBmpCodePointEncodesAlike) {
  for (std::uint32_t cp = 1; cp <= 0xFFFF; ++cp) {
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;  // lone surrogates: glibc rejects, we write "?"
    const std::u16string unit(1, static_cast<char16_t>(cp));
    ExpectSameEncoding(unit);
    if (const std::string gb = FromUtf16(unit); gb != "?" && ToUtf16(gb) != unit && ++mismatches_ <= 10) {
      ADD_FAILURE() << "round trip of U+" << std::hex << cp;
    }
  }
  EXPECT_EQ(mismatches_, 0);
}

TEST_F(IconvReference, SupplementaryCodePointsEncodeAlike) {
  auto pair = [](std::uint32_t cp) {
    cp -= 0x10000;
    return std::u16string{static_cast<char16_t>(0xD800 + (cp >> 10)),
                          static_cast<char16_t>(0xDC00 + (cp & 0x3FF))};
  };
  std::vector<std::uint32_t> points = {0x10000, 0x10FFFF, 0x1F600, 0x20087, 0x20089, 0x200CC,
                                       0x215D7, 0x2298F,  0x241FE};
  for (std::uint32_t cp = 0x10000; cp <= 0x10FFFF; cp += 97) points.push_back(cp);
  for (std::uint32_t cp : points) {
    const std::u16string utf16 = pair(cp);
    ExpectSameEncoding(utf16);
    if (ToUtf16(FromUtf16(utf16)) != utf16 && ++mismatches_ <= 10) {
      ADD_FAILURE() << "round trip of U+" << std::hex << cp;
    }
  }
  EXPECT_EQ(mismatches_, 0);
}

}  // namespace
}  // namespace quillo
