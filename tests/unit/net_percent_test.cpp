/*
 * Tests percent escaping both ways: decoding into bytes, optionally read as UTF-8 and turned into
 * GB text, and encoding GB text as escaped UTF-8.
 */
#include <gtest/gtest.h>

#include "net/percent_coding.h"

namespace quillo {
namespace {

// Hex digits may be either case, "+" stays as it is, and a "%" without two hex digits after it is
// kept, so "%%41" gives "%A". With fromUtf8 the bytes are read as UTF-8, malformed ones becoming
// the replacement character; raw non-ASCII bytes pass through.
TEST(PercentDecode, TurnsEscapesIntoBytes) {
  struct Case {
    std::string text;
    bool fromUtf8;
    std::string expected;
  } cases[] = {
      {"a%2fb", false, "a/b"},
      {"a%2Fb", false, "a/b"},
      {"%E4%B8%AD", true, "\xD6\xD0"},  // 中 in GBK
      {"%e4%b8%ad%e6%96%87", true, "中文"},
      {"a+b", false, "a+b"},
      {"%", false, "%"},  // a "%" without two digits stays
      {"%4", false, "%4"},
      {"%zz%41", false, "%zzA"},
      {"%%41", false, "%A"},
      {"100%", true, "100%"},
      {"%00x", false, std::string("\0x", 2)},
      {"%F0%9F%98%80", true, "\x94\x39\xFC\x36"},  // an emoji survives in GB18030
      {"%FF", true, "\x84\x31\xA4\x37"},           // malformed UTF-8: U+FFFD
      {"中%41", false, "中A"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PercentDecode(c.text, c.fromUtf8), c.expected) << c.text;
  }
}

// Letters, digits and "-._~" stay; every other byte of the UTF-8 form becomes an upper-case
// escape, three per Chinese character here.
TEST(PercentEncode, EscapesEverythingButUnreservedBytes) {
  struct Case {
    std::string text, expected;
  } cases[] = {
      {"abcXYZ019-._~", "abcXYZ019-._~"},
      {"a&b=c#d%e", "a%26b%3Dc%23d%25e"},
      {"line\r\nnext", "line%0D%0Anext"},
      {"a b+c", "a%20b%2Bc"},
      {"添加吸附", "%E6%B7%BB%E5%8A%A0%E5%90%B8%E9%99%84"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(PercentEncodeUtf8(c.text), c.expected) << c.text;
}

// Decoding with fromUtf8 gives back the text that was encoded, for both samples.
TEST(PercentEncode, DecodesBackToTheSameText) {
  for (const std::string text : {"问题&反馈=100%#1\r\n联系我:qq", "\x94\x39\xFC\x36 ~+"}) {
    EXPECT_EQ(PercentDecode(PercentEncodeUtf8(text), true), text);
  }
}

}  // namespace
}  // namespace quillo
