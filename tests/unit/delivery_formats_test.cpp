// The pure conversions behind deliveries.
#include <gtest/gtest.h>

#include "delivery/clipboard_formats.h"
#include "delivery/keys.h"

namespace quillo {
namespace {

// A four-byte UTF-8 character, outside the BMP and outside GBK, so every conversion below has to
// replace it or write it wide.
const GbText kEmoji = Utf8ToGb("\xF0\x9F\x98\x80");

// Each character that GBK lacks turns into a single '?', however many bytes it takes in the input,
// and a stray byte does too.
TEST(GbkTest, KeepsGbkCharactersAndReplacesTheRest) {
  struct Case {
    GbText text;
    std::string bytes;
  };
  const Case cases[] = {
      {"", ""},
      {"abc\r\n", "abc\r\n"},
      {"您好", "您好"},
      {GbText("好") + kEmoji + "!", "好?!"},
      {"\xA2\xE3", "\x80"},   // the euro sign
      {"a\x80z", "a?z"},      // a stray byte
      {"\x81\x30\x81\x30", "?"},
  };
  for (const Case& c : cases) EXPECT_EQ(ToGbk(c.text), c.bytes) << GbToUtf8(c.text);
}

TEST(TextFormatsTest, UnicodeTextFirstThenGbkTextEachWithItsTerminator) {
  // The Unicode format comes first and the GBK text second; in the GBK copy the emoji becomes '?',
  // and each format ends with its terminator.
  const ClipboardContent formats = TextFormats(GbText("a好") + kEmoji);
  ASSERT_EQ(formats.size(), 2u);
  EXPECT_EQ(formats[0], (ClipboardFormat{.standard = StandardFormat::kUnicodeText,
                                         .bytes = std::string("a\0\x7D\x59\x3D\xD8\x00\xDE\0\0", 10)}));
  EXPECT_EQ(formats[1], (ClipboardFormat{.standard = StandardFormat::kText, .bytes = std::string("a好?\0", 5)}));
}

TEST(DropFilesBlockTest, HeaderThenEachPathWithItsNulThenAFinalNul) {
  // The narrow header is 20 bytes; one path gives 20 + 8 + 2 = 30 bytes, and an empty list is the
  // header plus one NUL.
  const std::string header8("\x14\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 20);
  EXPECT_EQ(DropFilesBlock({"C:\\a.txt"}, true), header8 + std::string("C:\\a.txt\0\0", 10));
  EXPECT_EQ(DropFilesBlock({"C:\\a.txt"}, true).size(), 30u);
  const std::string twoPaths("C:\\文件\0D:\\b\0\0", 14);
  EXPECT_EQ(DropFilesBlock({"C:\\文件", "D:\\b"}, true), header8 + twoPaths);
  EXPECT_EQ(DropFilesBlock({}, true), header8 + std::string(1, '\0'));
}

TEST(DropFilesBlockTest, APathBeyondGbkMakesTheWholeListWide) {
  // A single path that GBK cannot hold makes the four bytes at offset 16 read one, and every path,
  // ASCII ones too, is written in two-byte units.
  const std::string block = DropFilesBlock({GbText("C:\\") + kEmoji, "D:"}, true);
  EXPECT_EQ(block.substr(16, 4), std::string("\x01\0\0\0", 4));
  EXPECT_EQ(block.substr(20), std::string("C\0:\0\\\0\x3D\xD8\x00\xDE\0\0D\0:\0\0\0\0\0", 20));
}

TEST(DropFilesBlockTest, AReaderOfAnotherCodePageGetsWideNames) {
  const std::string block = DropFilesBlock({"C:\\文"}, false);
  EXPECT_EQ(block.substr(16, 4), std::string("\x01\0\0\0", 4));
  EXPECT_EQ(block.substr(20), std::string("C\0:\0\\\0\x87\x65\0\0\0\0", 12));
}

TEST(SendKeysTest, EachStoredModeHasItsCombinationAndAnyOtherNone) {
  const std::pair<int, std::vector<Key>> cases[] = {
      {0, {}}, {1, {Key::kEnter}}, {2, {Key::kControl, Key::kEnter}}, {3, {}}, {-1, {}}, {257, {}}};
  for (const auto& [stored, keys] : cases) {
    EXPECT_EQ(SendKeys(SendModeOfSetting(stored)), keys) << stored;
  }
}

TEST(FunctionKeyTest, TheTenHotkeySlotsAreF1ToF10InOrder) {
  const std::pair<int, Key> cases[] = {{0, Key::kF1}, {1, Key::kF2}, {4, Key::kF5}, {9, Key::kF10}};
  for (const auto& [slot, key] : cases) EXPECT_EQ(FunctionKey(slot), key) << slot;
}

TEST(DeliveryMarksTest, BothMarksAreRegisteredNamesWithADwordZero) {
  const ClipboardContent marks = DeliveryMarks();
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(marks[0].name, "ExcludeClipboardContentFromMonitorProcessing");
  EXPECT_EQ(marks[1].name, "CanIncludeInClipboardHistory");
  for (const ClipboardFormat& mark : marks) EXPECT_EQ(mark.bytes, std::string(4, '\0'));
}

}  // namespace
}  // namespace quillo
