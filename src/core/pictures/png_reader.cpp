#include "core/pictures/png_reader.h"

#include <zlib.h>

#include <string>

namespace quillo {
namespace {

constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
// Larger pictures are nobody's own; the limit also keeps the pixel count far from overflow.
constexpr std::uint32_t kLargestSide = 8192;

std::uint32_t BigEndian32(std::string_view bytes) {
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value = value << 8 | static_cast<std::uint8_t>(bytes[i]);
  return value;
}

}  // namespace

std::optional<RgbaPicture> DecodeOwnPng(std::string_view png) {
  if (png.substr(0, kSignature.size()) != kSignature) return std::nullopt;
  std::size_t at = kSignature.size();
  RgbaPicture picture;
  std::string packed;
  bool headerRead = false;
  for (;;) {
    if (png.size() - at < 12) return std::nullopt;
    const std::uint32_t length = BigEndian32(png.substr(at));
    if (length > png.size() - at - 12) return std::nullopt;
    const std::string_view typed = png.substr(at + 4, 4 + length);  // type and data
    const std::string_view type = typed.substr(0, 4);
    const std::string_view data = typed.substr(4);
    const auto* checked = reinterpret_cast<const Bytef*>(typed.data());
    if (crc32(0, checked, static_cast<uInt>(typed.size())) != BigEndian32(png.substr(at + 8 + length))) {
      return std::nullopt;
    }
    at += 12 + length;
    if (type == "IHDR") {
      // 8-bit RGBA, deflate, no interlace: the bytes after the two sides.
      if (headerRead || data.size() != 13 || data.substr(8) != std::string_view("\x08\x06\0\0\0", 5)) {
        return std::nullopt;
      }
      const std::uint32_t width = BigEndian32(data);
      const std::uint32_t height = BigEndian32(data.substr(4));
      if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide) return std::nullopt;
      picture.width = static_cast<int>(width);
      picture.height = static_cast<int>(height);
      headerRead = true;
    } else if (!headerRead) {
      return std::nullopt;
    } else if (type == "IDAT") {
      packed.append(data);
    } else if (type == "IEND") {
      break;
    }
  }
  const std::size_t stride = static_cast<std::size_t>(picture.width) * 4;
  const std::size_t rawBytes = (stride + 1) * static_cast<std::size_t>(picture.height);
  // Deflate packs at most about 1032 to 1: a small file claiming large sides is refused before
  // anything its sides ask for is allocated.
  constexpr std::size_t kDeflateMostPacked = 1032;
  if (rawBytes / kDeflateMostPacked > packed.size()) return std::nullopt;
  std::vector<std::uint8_t> raw(rawBytes);
  uLongf rawSize = static_cast<uLongf>(raw.size());
  if (uncompress(raw.data(), &rawSize, reinterpret_cast<const Bytef*>(packed.data()),
                 static_cast<uLong>(packed.size())) != Z_OK ||
      rawSize != raw.size()) {
    return std::nullopt;
  }
  picture.rgba.reserve(stride * static_cast<std::size_t>(picture.height));
  for (int y = 0; y < picture.height; ++y) {
    const auto row = raw.begin() + static_cast<std::ptrdiff_t>(y * (stride + 1));
    if (*row != 0) return std::nullopt;  // a filtered row: not one of ours
    picture.rgba.insert(picture.rgba.end(), row + 1, row + 1 + static_cast<std::ptrdiff_t>(stride));
  }
  return picture;
}

}  // namespace quillo
