// Places on the screen: rectangles (a window, a monitor's area, a control in its parent) and
// points, in pixels.
#pragma once

#include <cstdint>

namespace quillo {

struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const Rect&) const = default;
};

struct ScreenPoint {
  int x = 0;
  int y = 0;
  bool operator==(const ScreenPoint&) const = default;
};

struct ScreenSize {
  int width = 0;
  int height = 0;
};

// An opaque reference to a top-level window of any program; 0 is "none".
using WindowRef = std::uintptr_t;

}  // namespace quillo
