// The program's own PNG files read back without an image decoder; any other form is refused
// so that the system's decoder reads it.
#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <sstream>
#include <string>

#include "core/pictures/png_reader.h"
#include "core/pictures/png_writer.h"

namespace quillo {
namespace {

// Three pixels by two rows, four RGBA bytes each, row after row; the alphas 255, 128, 0 and others
// must come back unchanged, including a fully transparent pixel.
const std::vector<std::uint8_t> kPixels = {
    255, 0, 0, 255,   0, 255, 0, 128,  0, 0, 255, 0,
    1, 2, 3, 4,       250, 251, 252, 253, 9, 8, 7, 6};  // 3 x 2

// Builds one chunk as the PNG standard lays it out: the four-byte length of the data alone, the
// type and data, then a CRC-32 over type plus data but not the length. An empty IEND is 00 00 00
// 00, "IEND" and its CRC, 12 bytes.
std::string Chunk(const std::string& type, const std::string& data) {
  std::string out;
  // Shifts 24, 16, 8 and 0 put the most significant byte first; the char cast keeps the low eight
  // bits of each.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(data.size() >> shift));
  const std::string typed = type + data;
  const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()));
  out += typed;
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(crc >> shift));
  return out;
}

// A 1 x 1 PNG with the given header bytes after the sides and the given unpacked rows.
std::string Png(const std::string& form, const std::string& rows) {
  // compressBound is zlib's largest possible output for the input size, so compress cannot run
  // short of room; size then holds the real length and the buffer is trimmed to it.
  std::string packed(compressBound(static_cast<uLong>(rows.size())), '\0');
  uLongf size = static_cast<uLongf>(packed.size());
  compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(rows.data()),
           static_cast<uLong>(rows.size()));
  packed.resize(size);
  // The header data is width 1 and height 1 as big-endian four-byte values, then form's five
  // bytes: bit depth, colour type, compression, filter and interlace method.
  return std::string("\x89PNG\r\n\x1a\n", 8) +
         Chunk("IHDR", std::string("\0\0\0\1\0\0\0\1", 8) + form) + Chunk("IDAT", packed) +
         Chunk("IEND", "");
}

TEST(PngReader, ReadsBackWhatTheProgramWrites) {
  // Round trip: only bytes made by EncodePng are offered to the reader here.
  const std::optional<RgbaPicture> picture = DecodeOwnPng(EncodePng(3, 2, kPixels));
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, 3);
  EXPECT_EQ(picture->height, 2);
  EXPECT_EQ(picture->rgba, kPixels);
}

TEST(PngReader, ReadsTheRowImagesTheGeneratorDrew) {
  // Reads a picture file kept in the source tree; if it cannot be opened the stream stays empty
  // and the assertion below fails.
  std::ifstream file(QUILLO_SOURCE_DIR "/src/win32/row_images.png", std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  const std::optional<RgbaPicture> picture = DecodeOwnPng(bytes.str());
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, 120);
  EXPECT_EQ(picture->height, 26);
}

TEST(PngReader, LeavesEveryOtherFormToTheDecoder) {
  // Depth 8, colour type 6 (RGBA), no interlace; the pixel row is filter byte 0 followed by four
  // samples.
  const std::string rgba("\x08\x06\0\0\0", 5);
  const std::string pixel("\0\x11\x22\x33\x44", 5);
  // Each refused case below changes one thing from this accepted file.
  ASSERT_TRUE(DecodeOwnPng(Png(rgba, pixel)));  // the cases below differ from this one
  const std::string whole = EncodePng(3, 2, kPixels);
  std::string badCrc = whole;
  // IEND takes the last 12 bytes, so size - 13 is the final byte of the CRC just before it.
  badCrc[whole.size() - 13] ^= 1;  // the IDAT chunk's last check byte
  const struct {
    const char* what;
    std::string png;
  } cases[] = {
      {"empty", ""},
      {"a GIF", "GIF89a\1\0\1\0"},
      {"cut short", whole.substr(0, whole.size() - 6)},
      {"no end chunk", whole.substr(0, whole.size() - 12)},
      {"a damaged chunk", badCrc},
      {"16-bit", Png(std::string("\x10\x06\0\0\0", 5), pixel)},
      {"RGB without alpha", Png(std::string("\x08\x02\0\0\0", 5), std::string("\0\1\2\3", 4))},
      {"interlaced", Png(std::string("\x08\x06\0\0\1", 5), pixel)},
      {"a filtered row", Png(rgba, std::string("\1\x11\x22\x33\x44", 5))},
      {"a row short", Png(rgba, pixel.substr(0, 4))},
      {"a row long", Png(rgba, pixel + "x")},
      {"no header", std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IEND", "")},
      {"of no width", std::string("\x89PNG\r\n\x1a\n", 8) +
                          Chunk("IHDR", std::string("\0\0\0\0\0\0\0\1", 8) + rgba) + Chunk("IEND", "")},
      {"too wide", std::string("\x89PNG\r\n\x1a\n", 8) +
                       Chunk("IHDR", std::string("\x7f\0\0\0\0\0\0\1", 8) + rgba) + Chunk("IEND", "")},
  };
  // "cut short" ends inside IEND, "no end chunk" drops all 12 bytes of it; "too wide" claims width
  // 0x7f000000. Each must be refused, and the description names a failing case.
  for (const auto& c : cases) EXPECT_FALSE(DecodeOwnPng(c.png)) << c.what;
}

}  // namespace
}  // namespace quillo
