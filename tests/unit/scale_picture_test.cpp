// The program's own pictures scaled to a display's pixels: the same size keeps every pixel,
// growing blends neighbours, shrinking averages, and transparent pixels lend no colour.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/pictures/scale_picture.h"

namespace quillo {
namespace {

std::vector<std::uint8_t> Row(std::initializer_list<std::uint8_t> grey) {
  std::vector<std::uint8_t> rgba;
  for (const std::uint8_t value : grey) rgba.insert(rgba.end(), {value, value, value, 255});
  return rgba;
}

TEST(ScalePictureTest, OneRowScaledTakesTheExpectedGreys) {
  struct Case {
    std::string what;
    std::vector<std::uint8_t> from;
    int width;
    std::vector<std::uint8_t> to;
  };
  const Case cases[] = {
      {"same size", Row({0, 100, 255}), 3, Row({0, 100, 255})},
      {"twice as wide", Row({0, 255}), 4, Row({0, 64, 191, 255})},
      {"half as wide", Row({0, 0, 255, 255}), 2, Row({32, 223})},
      {"one pixel", Row({40}), 3, Row({40, 40, 40})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RgbaPicture scaled =
        ScalePicture({static_cast<int>(c.from.size() / 4), 1, c.from}, c.width, 1);
    EXPECT_EQ(scaled.width, c.width);
    EXPECT_EQ(scaled.height, 1);
    EXPECT_EQ(scaled.rgba, c.to);
  }
}

TEST(ScalePictureTest, AlphaIsPremultipliedAndATransparentNeighbourLendsNoColour) {
  // Opaque red above a green that is wholly transparent, scaled to twice the height.
  const RgbaPicture picture{1, 2, {255, 0, 0, 255, 0, 255, 0, 0}};
  const RgbaPicture scaled = ScalePicture(picture, 1, 4);
  const std::vector<std::uint8_t> expected = {255, 0, 0, 255, 191, 0, 0, 191,
                                              64, 0, 0, 64, 0, 0, 0, 0};
  EXPECT_EQ(scaled.rgba, expected);

  const RgbaPicture half{1, 1, {200, 100, 50, 128}};
  EXPECT_EQ(ScalePicture(half, 1, 1).rgba, (std::vector<std::uint8_t>{100, 50, 25, 128}));
}

}  // namespace
}  // namespace quillo
