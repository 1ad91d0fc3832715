// Reads back the PNG files the program writes itself (EncodePng, tools/make_row_images.py):
// 8-bit RGBA, not interlaced, every row unfiltered. Those need no image decoder, which under
// Wine costs the first picture at start-up tens of milliseconds; any other picture is left
// to the system's decoder.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace quillo {

struct RgbaPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width x height pixels, 4 bytes each, rows from the top
};

// The pixels, or nothing when `png` is not a whole PNG of that one form.
std::optional<RgbaPicture> DecodeOwnPng(std::string_view png);

}  // namespace quillo
