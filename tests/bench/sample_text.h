// Text as phrase entries hold it, for the benchmarks' sample stores.
#pragma once

#include <cstddef>
#include <random>
#include <string>

namespace quillo::testing {

// `bytes` bytes (rounded down to whole characters) of GB2312 level-1 characters with a Latin
// letter now and then.
inline std::string ChineseText(std::mt19937& random, std::size_t bytes) {
  std::string text;
  while (text.size() + 2 <= bytes) {
    if (random() % 8 == 0) {
      text += static_cast<char>('a' + random() % 26);
    } else {
      text += static_cast<char>(0xB0 + random() % 40);
      text += static_cast<char>(0xA1 + random() % 94);
    }
  }
  return text;
}

}  // namespace quillo::testing
