// Encodes pictures the program draws itself as PNG files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quillo {

// `rgba` holds width x height pixels, 4 bytes each, row by row from the top.
std::string EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace quillo
