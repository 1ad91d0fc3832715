// Places on the screen: rectangles (a window, a monitor's area, a control in its parent) and
// points, in 96-DPI units: pixels at 100 % scale. A backend on a display of another scale
// converts at its edge, at the DPI of the monitor the program's window is on.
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
