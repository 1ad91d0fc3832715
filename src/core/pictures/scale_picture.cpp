/*
 * Resamples an RGBA picture with a tent filter in two separable passes. Taps turns one axis into
 * normalised weights over nearby source positions. ScalePicture applies the across taps to every
 * source row into a float buffer of premultiplied values, then the down taps to each column of
 * that buffer. It rounds the result to bytes, which stay premultiplied. The source sides must also
 * be above 0, since Taps divides by them.
 */
#include "core/pictures/scale_picture.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace quillo {
namespace {

struct Tap {
  int source;
  float weight;
};

// For each of `to` pixels along one side, the `from` pixels it weighs and how much.
std::vector<std::vector<Tap>> Taps(int from, int to) {
  // Example, shrinking 4 to 2: scale is 0.5 and radius 2. Result pixel 0 centres at source 0.5,
  // and j runs from -1 to 2 with weights 0.25, 0.75, 0.75 and 0.25. After clamping and dividing by
  // 2, source 0 gets 0.5, source 1 gets 0.375 and source 2 gets 0.125.
  const float scale = static_cast<float>(to) / static_cast<float>(from);
  const float radius = std::max(1.0f, 1.0f / scale);
  std::vector<std::vector<Tap>> taps(static_cast<std::size_t>(to));
  for (int i = 0; i < to; ++i) {
    const float centre = (static_cast<float>(i) + 0.5f) / scale - 0.5f;
    float total = 0;
    for (int j = static_cast<int>(std::floor(centre - radius)) + 1;
         j <= static_cast<int>(std::floor(centre + radius)); ++j) {
      const float weight = 1.0f - std::abs(static_cast<float>(j) - centre) / radius;
      if (weight <= 0) continue;
      // Clamping repeats the edge pixel for taps beyond the sides, so one source can appear twice.
      taps[i].push_back({std::clamp(j, 0, from - 1), weight});
      total += weight;
    }
    for (Tap& tap : taps[i]) tap.weight /= total;
  }
  return taps;
}

}  // namespace

RgbaPicture ScalePicture(const RgbaPicture& picture, int width, int height) {
  const int sourceWidth = picture.width;
  const int sourceHeight = picture.height;
  // Across first, into rows of the new width; then down. Colours are premultiplied on the way,
  // so a transparent pixel's colour never bleeds into its neighbours.
  const std::vector<std::vector<Tap>> across = Taps(sourceWidth, width);
  std::vector<float> wide(static_cast<std::size_t>(width) * sourceHeight * 4, 0.0f);
  for (int y = 0; y < sourceHeight; ++y) {
    for (int x = 0; x < width; ++x) {
      float* out = &wide[(static_cast<std::size_t>(y) * width + x) * 4];
      for (const Tap& tap : across[x]) {
        const std::uint8_t* in = &picture.rgba[(static_cast<std::size_t>(y) * sourceWidth + tap.source) * 4];
        // Folding the tap weight into the source alpha makes the colour sums premultiplied and
        // out[3] the weighted alpha; a fully transparent pixel adds nothing.
        const float alpha = in[3] * tap.weight;
        for (int c = 0; c < 3; ++c) out[c] += in[c] * alpha / 255.0f;
        out[3] += alpha;
      }
    }
  }
  const std::vector<std::vector<Tap>> down = Taps(sourceHeight, height);
  RgbaPicture scaled{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      float sum[4] = {0, 0, 0, 0};
      for (const Tap& tap : down[y]) {
        const float* in = &wide[(static_cast<std::size_t>(tap.source) * width + x) * 4];
        for (int c = 0; c < 4; ++c) sum[c] += in[c] * tap.weight;
      }
      std::uint8_t* out = &scaled.rgba[(static_cast<std::size_t>(y) * width + x) * 4];
      for (int c = 0; c < 4; ++c) {
        out[c] = static_cast<std::uint8_t>(std::clamp(std::lround(sum[c]), 0L, 255L));
      }
    }
  }
  return scaled;
}

}  // namespace quillo
