#include "phrases/list_background.h"

#include <cstdint>
#include <vector>

#include "core/storage/file.h"
#include "core/pictures/png_writer.h"

namespace quillo {
namespace {

constexpr int kWidth = 10;
constexpr int kHeight = 54;

std::uint32_t RowColor(int y) {
  if (y == 26 || y == 53) return 0xD4DDEB;
  return y < 26 ? 0xFFFFFF : 0xFBFCFD;
}

}  // namespace

std::string ListBackgroundPng() {
  std::vector<std::uint8_t> rgba;
  rgba.reserve(kWidth * kHeight * 4);
  for (int y = 0; y < kHeight; ++y) {
    const std::uint32_t color = RowColor(y);
    for (int x = 0; x < kWidth; ++x) {
      rgba.insert(rgba.end(), {static_cast<std::uint8_t>(color >> 16),
                               static_cast<std::uint8_t>(color >> 8),
                               static_cast<std::uint8_t>(color), 0xFF});
    }
  }
  return EncodePng(kWidth, kHeight, rgba);
}

GbText WriteListBackground(SystemShell& shell) {
  const GbText path = shell.FolderPath(SpecialFolder::kTemp) + "QuilloListBack.png";
  const std::string png = ListBackgroundPng();
  // Usually an earlier start left it there already; reading it is much cheaper than writing it
  // to the disk again on every start. Only a file of its size is read.
  const std::optional<FileStamp> stamp = StampOf(path);
  if (stamp && stamp->size == png.size() && ReadWholeFile(path) == png) return path;
  return WriteFileAtomically(path, png) ? path : GbText();
}

}  // namespace quillo
