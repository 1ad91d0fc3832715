// The built-in pictures the build draws, what the picture headers say, the rules a user's
// picture must meet, and the HTML clipboard data that carries a GIF.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>

#include "core/storage/file.h"
#include "core/pictures/picture_facts.h"
#include "core/pictures/png_writer.h"
#include "emoticons/custom_emoticons.h"
#include "emoticons/html_clipboard.h"

namespace quillo {
namespace {

// Loads emoticonNN.gif, with a two-digit number, from the folder QUILLO_EMOTICON_DIR names; an
// unreadable file gives an empty string, which the later checks then fail on.
std::string BuiltInGif(int number) {
  char name[32];
  std::snprintf(name, sizeof name, "/emoticon%02d.gif", number);
  return ReadWholeFile(std::string(QUILLO_EMOTICON_DIR) + name).value_or("");
}

// Encodes a PNG from four bytes per pixel, all set to 200; the size_t cast keeps the product of
// the sides from overflowing int.
std::string SmallPng(int width, int height) {
  return EncodePng(width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4, 200));
}

// Each of the 42 files must be a complete looping GIF89a of 56 by 56 pixels with 2 to 42 frames
// and delays of only 70, 80 or 160 ms, with exactly one 160 ms frame in the whole set; the set of
// seen bytes catches a picture present twice.
TEST(BuiltInEmoticons, AreFortyTwoDistinctLoopingGifsOf56PixelsWithTheirFrameDelays) {
  std::set<std::string> seen;
  int withLongFrame = 0;
  for (int n = 1; n <= 42; ++n) {
    SCOPED_TRACE(n);
    const std::string gif = BuiltInGif(n);
    const PictureFacts facts = ReadPictureFacts(gif);
    EXPECT_EQ(facts.kind, PictureKind::kGif);
    EXPECT_TRUE(gif.starts_with("GIF89a"));
    EXPECT_EQ(facts.width, 56);
    EXPECT_EQ(facts.height, 56);
    EXPECT_TRUE(facts.complete);
    EXPECT_TRUE(facts.loops);
    EXPECT_GE(facts.frames, 2);
    EXPECT_LE(facts.frames, 42);
    for (int delay : facts.delaysMs) {
      EXPECT_TRUE(delay == 70 || delay == 80 || delay == 160) << delay;
      if (delay == 160) ++withLongFrame;
    }
    EXPECT_TRUE(seen.insert(gif).second) << "the same picture twice";
  }
  EXPECT_EQ(withLongFrame, 1);
}

// A file counts as complete only when it runs to its end: half a GIF or one missing its last byte,
// a PNG short by five bytes, a BMP cut to 40 bytes and a JPEG missing its last two bytes all keep
// their kind and width but are incomplete, while text and empty input have no kind and a width of
// 0.
TEST(PictureFacts, TellFormatSizeAndWhetherTheFileRunsToItsEnd) {
  const std::string gif = BuiltInGif(1);
  const std::string png = SmallPng(30, 20);
  std::string bmp("BM", 2);
  bmp += std::string("\x3A\x00\x00\x00", 4) + std::string(8, '\0');
  bmp += std::string("\x28\x00\x00\x00\x02\x00\x00\x00\x02\x00\x00\x00", 12);
  bmp.resize(0x3A, '\0');
  const std::string jpeg = std::string("\xFF\xD8\xFF\xC0\x00\x11\x08\x00\x10\x00\x20", 11) +
                           std::string(14, '\0') + "\xFF\xD9";
  struct Case {
    const char* what;
    std::string bytes;
    PictureKind kind;
    int width;
    bool complete;
  };
  const Case cases[] = {
      {"gif", gif, PictureKind::kGif, 56, true},
      {"gif cut short", gif.substr(0, gif.size() / 2), PictureKind::kGif, 56, false},
      {"gif without its trailer", gif.substr(0, gif.size() - 1), PictureKind::kGif, 56, false},
      {"png", png, PictureKind::kPng, 30, true},
      {"png cut short", png.substr(0, png.size() - 5), PictureKind::kPng, 30, false},
      {"bmp", bmp, PictureKind::kBmp, 2, true},
      {"bmp cut short", bmp.substr(0, 40), PictureKind::kBmp, 2, false},
      {"jpeg", jpeg, PictureKind::kJpeg, 32, true},
      {"jpeg without its end", jpeg.substr(0, jpeg.size() - 2), PictureKind::kJpeg, 32, false},
      {"text", "just some words", PictureKind::kNone, 0, false},
      {"nothing", "", PictureKind::kNone, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PictureFacts facts = ReadPictureFacts(c.bytes);
    EXPECT_EQ(facts.kind, c.kind);
    EXPECT_EQ(facts.width, c.width);
    EXPECT_EQ(facts.complete, c.complete);
  }
}

// An empty problem means the picture is accepted; otherwise the message names the rule the case
// breaks. The large case pads an 8 by 8 PNG to one byte past kCustomPictureMaxBytes, and the wide
// one is 4097 pixels across.
TEST(CustomPicture, IsRefusedWhenNoPictureCutShortTooLargeOrTooWide) {
  std::string big = SmallPng(8, 8);
  big.resize(kCustomPictureMaxBytes + 1, '\0');
  const struct {
    std::string bytes;
    GbText problem;
  } cases[] = {
      {SmallPng(8, 8), ""},
      {BuiltInGif(2), ""},
      {"<html>not a picture</html>", "这个文件不是图片，请选择 JPG、PNG、BMP 或 GIF~"},
      {BuiltInGif(2).substr(0, 300), "图片文件不完整，无法使用~"},
      {big, "图片超过 5 MB，请换一张小一些的~"},
      {SmallPng(4097, 1), "图片尺寸超过 4096 像素，请换一张小一些的~"},
  };
  for (const auto& c : cases) EXPECT_EQ(CustomPictureProblem(c.bytes), c.problem);
}

// The format is the text after the last dot of the file name alone, kept in the case typed and cut
// to its first 10 bytes.
TEST(CustomPicture, FormatIsTheFileNamesExtensionAsTyped) {
  const std::pair<GbText, GbText> cases[] = {
      {"C:\\图片\\猫.gif", "gif"},
      {"C:\\图片\\猫.GIF", "GIF"},
      {"C:\\a.b\\photo.jpeg.png", "png"},
      {"C:\\a.b\\photo", ""},          // a dot in a folder is no extension
      {"C:\\x\\y.abcdefghijkl", "abcdefghij"},  // the store keeps 10 bytes
  };
  for (const auto& [path, format] : cases) EXPECT_EQ(PictureFormatOf(path), format) << path;
}

// The fields of the description header, read back the way a receiving program reads them.
std::map<std::string, std::size_t> HeaderOffsets(const std::string& data) {
  std::map<std::string, std::size_t> offsets;
  for (const char* key : {"StartHTML:", "EndHTML:", "StartFragment:", "EndFragment:"}) {
    const std::size_t at = data.find(key);
    if (at != std::string::npos) offsets[key] = std::stoul(data.substr(at + std::strlen(key), 10));
  }
  return offsets;
}

// EndHTML equals the size less one so the closing NUL lies outside the document, and the fragment
// is exactly the img tag whose file URL carries the path's GB name as UTF-8 with forward slashes.
TEST(GifHtmlClipboardData, OffsetsCountUtf8BytesAndTheFragmentIsTheImageOfTheCopy) {
  const GbText path = "C:\\users\\王小明\\Temp\\Quillo47.gif";
  const std::string data = GifHtmlClipboardData(path);
  ASSERT_TRUE(data.starts_with("Version:0.9\r\n"));
  auto offsets = HeaderOffsets(data);
  ASSERT_EQ(offsets.size(), 4u);
  EXPECT_EQ(offsets["EndHTML:"], data.size() - 1);  // the NUL ends the data, outside the document
  EXPECT_EQ(data.back(), '\0');
  EXPECT_EQ(data.substr(offsets["StartHTML:"], 15), "<!DOCTYPE html>");
  EXPECT_EQ(data.substr(offsets["StartFragment:"], offsets["EndFragment:"] - offsets["StartFragment:"]),
            "<img src=\"file:///C:/users/" + GbToUtf8("王小明") + "/Temp/Quillo47.gif\"  alt=\"\" id=\"img\" />");
  EXPECT_EQ(data.substr(offsets["EndFragment:"], 18), "<!--EndFragment-->");
  EXPECT_EQ(GifHtmlDocument(path).find("<title>Copy Gif Image</title>\r\n</head>\r\n\r\n<body>\r\n"), 33u);
}

// Backslashes become slashes, and a space, percent sign, hash and double quote are
// percent-escaped, so a literal percent sign in a folder name is not read as an escape.
TEST(FileUrl, EscapesWhatAUrlOrHtmlWouldMisread) {
  EXPECT_EQ(FileUrl("C:\\a b\\100%\\#1\\\"q\".gif"), "file:///C:/a%20b/100%25/%231/%22q%22.gif");
  // A GB18030 character beyond GBK (an emoji) arrives as its UTF-8 bytes.
  EXPECT_EQ(FileUrl("C:\\" + Utf8ToGb("\xF0\x9F\x98\x80") + ".gif"), "file:///C:/\xF0\x9F\x98\x80.gif");
}

}  // namespace
}  // namespace quillo
