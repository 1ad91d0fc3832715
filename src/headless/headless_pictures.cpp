/*
 * Makes the built-in emoticons as two-frame animated GIFs, and turns a complete picture into a
 * 32-bit bitmap header followed by white pixels of the picture's size, without decoding its
 * contents.
 */
#include "headless/headless_pictures.h"

#include "core/pictures/picture_facts.h"

namespace quillo {

std::string HeadlessPictures::BuiltInEmoticon(int number) {
  // Only numbers 1 to 42 give a picture; any other gives an empty string.
  if (number < 1 || number > 42) return {};
  std::string gif("GIF89a\x38\x00\x38\x00\x80\x00\x00", 13);
  gif += std::string("\xFF\xD2\x4C\x4A\x2C\x1E", 6);  // two colours
  gif += std::string("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
  for (int frame = 0; frame < 2; ++frame) {
    gif += std::string("\x21\xF9\x04\x04\x08\x00\x00\x00", 8);  // 80 ms
    gif += '\x2C';
    gif += static_cast<char>(number);
    gif += std::string("\x00\x00\x00\x01\x00\x01\x00\x00", 8);
    // One pixel of colour `frame`, LZW-coded with a minimum code size of 2.
    gif += std::string(frame == 0 ? "\x02\x02\x44\x01\x00" : "\x02\x02\x4C\x01\x00", 5);
  }
  gif += '\x3B';
  return gif;
}

std::optional<std::string> HeadlessPictures::PictureAsBitmap(std::string_view bytes) {
  const PictureFacts facts = ReadPictureFacts(bytes);
  if (facts.kind == PictureKind::kNone || !facts.complete) return std::nullopt;
  // Four bytes per pixel: a 3 by 2 picture gets 24 bytes.
  const std::uint32_t pixelBytes = static_cast<std::uint32_t>(facts.width) * facts.height * 4;
  std::string dib;
  const auto put32 = [&dib](std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) dib.push_back(static_cast<char>(value >> shift));
  };
  // The 40-byte header: size, width, height, planes and depth, compression and image size, then
  // resolution and colour counts left 0.
  put32(40);
  put32(static_cast<std::uint32_t>(facts.width));
  put32(static_cast<std::uint32_t>(facts.height));
  put32(1 | 32 << 16);  // planes, bits per pixel
  put32(0);             // BI_RGB
  put32(pixelBytes);
  for (int i = 0; i < 4; ++i) put32(0);
  dib.append(pixelBytes, '\xFF');  // white: what lies under the picture
  return dib;
}

}  // namespace quillo
