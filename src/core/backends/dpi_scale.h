// The scale between the logic's 96-DPI units and the pixels of a display at some DPI.
#pragma once

#include <cstdint>

#include "core/ports/geometry.h"

namespace quillo {

// The DPI at which one unit is one pixel.
inline constexpr int kUnitDpi = 96;

class DpiScale {
 public:
  constexpr explicit DpiScale(int dpi = kUnitDpi) : dpi_(dpi > 0 ? dpi : kUnitDpi) {}

  constexpr int Dpi() const { return dpi_; }

  // Rounded to the nearest, halves up, the same way on both sides of zero (monitors left of
  // and above the primary one have negative coordinates).
  constexpr int ToPixels(int units) const { return RoundedRatio(units, dpi_, kUnitDpi); }
  constexpr int ToUnits(int pixels) const { return RoundedRatio(pixels, kUnitDpi, dpi_); }

  // The edges are scaled, not the size: controls that meet in units meet in pixels, with
  // neither a gap nor an overlap, whatever the rounding does to each width.
  constexpr Rect ToPixels(const Rect& units) const {
    return FromEdges(ToPixels(units.left), ToPixels(units.top), ToPixels(units.left + units.width),
                     ToPixels(units.top + units.height));
  }
  constexpr Rect ToUnits(const Rect& pixels) const {
    return FromEdges(ToUnits(pixels.left), ToUnits(pixels.top), ToUnits(pixels.left + pixels.width),
                     ToUnits(pixels.top + pixels.height));
  }
  constexpr ScreenPoint ToPixels(ScreenPoint units) const {
    return {ToPixels(units.x), ToPixels(units.y)};
  }
  constexpr ScreenPoint ToUnits(ScreenPoint pixels) const {
    return {ToUnits(pixels.x), ToUnits(pixels.y)};
  }
  constexpr ScreenSize ToUnits(ScreenSize pixels) const {
    return {ToUnits(pixels.width), ToUnits(pixels.height)};
  }

 private:
  static constexpr Rect FromEdges(int left, int top, int right, int bottom) {
    return {left, top, right - left, bottom - top};
  }
  // value * numerator / denominator to the nearest integer, halves up.
  static constexpr int RoundedRatio(int value, int numerator, int denominator) {
    const std::int64_t twice = 2 * static_cast<std::int64_t>(value) * numerator + denominator;
    const std::int64_t divisor = 2 * static_cast<std::int64_t>(denominator);
    const std::int64_t quotient = twice / divisor;
    return static_cast<int>(twice % divisor < 0 ? quotient - 1 : quotient);
  }

  int dpi_;
};

// A window moved to a display of another DPI: at the top-left corner the system suggests,
// as large in pixels at `to` as it was in units at `from`. Sizing from the units rather than by
// the ratio of the DPIs keeps a window moved back and forth from growing a pixel at a time.
constexpr Rect WindowAtNewDpi(const Rect& before, ScreenPoint suggestedTopLeft, DpiScale from,
                              DpiScale to) {
  const Rect units = from.ToUnits(before);
  const Rect sized = to.ToPixels(Rect{0, 0, units.width, units.height});
  return {suggestedTopLeft.x, suggestedTopLeft.y, sized.width, sized.height};
}

}  // namespace quillo
