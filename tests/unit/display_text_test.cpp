/*
 * Checks how phrase text becomes what the lists and comments show: long lines broken at a byte
 * limit, content capped at 2000 bytes, comment line breaks shown as spaces, and the comment made
 * for each entry kind. Expectations are spelled in GB bytes, where kHan is one double-byte
 * character and kEmoji one four-byte character, so the cases also check that no character is cut
 * in half.
 */
#include <gtest/gtest.h>

#include <string>

#include "phrases/display_text.h"
#include "phrases/entry_text.h"

namespace quillo {
namespace {

// A times of zero or less gives an empty string.
std::string Repeat(std::string_view piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

const std::string kHan = "中";                  // two bytes
const std::string kEmoji = "\x94\x39\xFC\x36";  // U+1F600, four bytes

// With a limit of 44, a line of at most 44 bytes stays as is, while a longer one is cut into
// chunks that each end at the first character boundary at or past 44 bytes, with a CR LF after
// every such chunk, even the last. So 100 ASCII bytes give 44, 44 and 12, and one byte plus 22
// double-byte characters makes a single 45-byte chunk followed by a break and nothing else.
TEST(MakeDisplayTextTest, BreaksLongLinesIntoChunksOfAtLeastTheLimitOnCharacterBoundaries) {
  struct Case {
    const char* name;
    std::string text;
    std::string expected;
  };
  const std::string a44 = Repeat("a", 44);
  const std::string mixed45 = std::string("a") + Repeat(kHan, 22);
  const Case cases[] = {
      {"short line", "abc", "abc"},
      {"empty text", "", ""},
      {"100 ASCII bytes", Repeat("a", 100), a44 + "\r\n" + a44 + "\r\n" + Repeat("a", 12)},
      {"30 double-byte characters", Repeat(kHan, 30), Repeat(kHan, 22) + "\r\n" + Repeat(kHan, 8)},
      {"exactly 44 bytes", a44, a44},
      {"empty line kept", "a\r\n\r\nb", "a\r\n\r\nb"},
      {"final line break dropped", "abc\r\n", "abc"},
      {"88 bytes leave an empty last chunk", Repeat("a", 88), a44 + "\r\n" + a44 + "\r\n"},
      {"mixed chunk ends at 45 bytes", mixed45, mixed45 + "\r\n"},
      {"each line on its own", Repeat("b", 50) + "\r\nxy",
       Repeat("b", 44) + "\r\n" + "bbbbbb\r\nxy"},
      {"eleven four-byte characters fit", Repeat(kEmoji, 11), Repeat(kEmoji, 11)},
      {"four-byte characters stay whole", Repeat(kEmoji, 12), Repeat(kEmoji, 11) + "\r\n" + kEmoji},
      {"four-byte chunk may pass the limit", std::string("ab") + Repeat(kEmoji, 11),
       "ab" + Repeat(kEmoji, 11) + "\r\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MakeDisplayText(c.text, 44), c.expected) << c.name;
  }
}

// A double-byte character starting at byte 1999 would end past the 2000-byte mark, so the whole
// character is dropped.
TEST(MakeDisplayTextTest, ContentShowsOnlyItsFirst2000BytesWithoutSplittingACharacter) {
  const std::string long_ascii = Repeat("a", 3000);
  std::string shown = DisplayTextOfContent(long_ascii);
  EXPECT_EQ(std::count(shown.begin(), shown.end(), 'a'), 2000);

  // The character across the 2000-byte mark is left out whole.
  shown = DisplayTextOfContent(Repeat("a", 1999) + kHan);
  EXPECT_EQ(std::count(shown.begin(), shown.end(), 'a'), 1999);
  EXPECT_EQ(shown.find('\xD6'), std::string::npos);
}

// A CR directly followed by LF is one break, while a lone CR, a lone LF and LF then CR count each
// byte as its own break; breaks at either end become spaces rather than being trimmed.
TEST(RowTextOfCommentTest, EachLineBreakShowsAsOneSpace) {
  struct Case {
    const char* name;
    std::string comment;
    std::string expected;
  };
  const Case cases[] = {
      {"no break", "谢谢", "谢谢"},
      {"CR LF", "您好\r\n再见", "您好 再见"},
      {"two CR LF", "a\r\n\r\nb", "a  b"},
      {"lone LF and CR", "a\nb\rc", "a b c"},
      {"LF CR is two breaks", "a\n\rb", "a  b"},
      {"at the ends", "\r\nab\r", " ab "},
      {"characters stay whole", kHan + "\r\n" + kEmoji, kHan + " " + kEmoji},
  };
  for (const Case& c : cases) EXPECT_EQ(RowTextOfComment(c.comment), c.expected) << c.name;
}

// The comment is capped at 60 bytes including its three-character prefix, so a web page keeps 54
// bytes of its address and a long file name 27 double-byte characters. A file shows only what
// follows its last backslash that stands as a character, and a password always shows six
// asterisks.
TEST(EntryTextTest, GeneratedCommentsFollowTheKind) {
  struct Case {
    int kind;
    std::string content;
    std::string expected;
  };
  const Case cases[] = {
      {kTextReply, "你好", "你好"},
      {kTextReply, Repeat("x", 70), Repeat("x", 60)},
      {kTextReply, Repeat("x", 59) + kHan, Repeat("x", 59)},  // never half a character
      {kSendFile, "D:\\资料\\报价单.xlsx", "发送：报价单.xlsx"},
      {kOpenFile, "D:\\资料\\报价单.xlsx", "打开：报价单.xlsx"},
      {kSendFile, "报价单.xlsx", "发送："},      // no "\": no file name
      {kOpenFile, "D:\\资料\\", "打开："},        // ends in "\"
      {kSendFile, "D:\\\x95\x5C.txt", "发送：\x95\x5C.txt"},  // a trail byte equal to "\"
      {kOpenWebPage, "https://example.com/a", "网页：https://example.com/a"},
      {kOpenWebPage, "https://example.com/" + Repeat("a", 60), "网页：https://example.com/" + Repeat("a", 34)},
      {kSendFile, "D:\\" + Repeat("长", 40) + ".txt", "发送：" + Repeat("长", 27)},
      {kPasswordInput, "secret", "密码：******"},  // no character of a password
      {kPasswordInput, "中文口令", "密码：******"},
      {7, "anything", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MakeComment(c.kind, c.content), c.expected) << c.kind << " " << GbToUtf8(c.content);
  }
}

// Six asterisks sit between the password's first and last whole characters; one character appears
// on both sides, and an empty password leaves only the prefix.
TEST(EntryTextTest, EarlierVersionsCommentedAPasswordWithItsFirstAndLastCharacters) {
  const std::pair<std::string, std::string> cases[] = {
      {"secret", "密码：s******t"},
      {"a", "密码：a******a"},
      {"中文口令", "密码：中******令"},
      {kEmoji + "x" + kEmoji, "密码：" + kEmoji + "******" + kEmoji},
      {"", "密码："},
  };
  for (const auto& [password, comment] : cases) {
    EXPECT_EQ(EarlierPasswordComment(password), comment) << GbToUtf8(password);
  }
}

TEST(EntryTextTest, OnlyHalfAndFullWidthSpacesMakeACommentBlank) {
  EXPECT_TRUE(IsBlankComment(""));
  EXPECT_TRUE(IsBlankComment("   "));
  EXPECT_TRUE(IsBlankComment(" 　 "));  // with a full-width space
  EXPECT_FALSE(IsBlankComment(" x "));
  EXPECT_FALSE(IsBlankComment("\t"));
  EXPECT_FALSE(IsBlankComment("\xA1\xA2"));  // a character that merely starts like one
}

// A password shows six asterisks whatever its length; other kinds show what DisplayTextOfContent
// makes of their content.
TEST(EntryTextTest, ListsKeepPasswordsMaskedAndOtherContentAsDisplayText) {
  EXPECT_EQ(DisplayTextOfEntry(kPasswordInput, "secret"), "******");
  EXPECT_EQ(DisplayTextOfEntry(kPasswordInput, Repeat("p", 100)), "******");
  EXPECT_EQ(DisplayTextOfEntry(kTextReply, Repeat("a", 50)), DisplayTextOfContent(Repeat("a", 50)));
  EXPECT_EQ(DisplayTextOfEntry(kOpenWebPage, "https://x"), "https://x");
}

}  // namespace
}  // namespace quillo
