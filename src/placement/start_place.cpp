/*
 * Picks the opening window's height from the screen's height, caps it at the work area's, and
 * centres a window of fixed width 304 in that area.
 */
#include "placement/start_place.h"

#include <algorithm>

namespace quillo {
namespace {

constexpr int kWindowWidth = 304;
constexpr int kShortScreenHeight = 800;
constexpr int kShortWindowHeight = 552;
constexpr int kTallWindowHeight = 713;

}  // namespace

Rect StartPlace(ScreenSize screen, const Rect& workArea) {
  const int written = screen.height <= kShortScreenHeight ? kShortWindowHeight : kTallWindowHeight;
  const int height = std::min(written, workArea.height);
  return {workArea.left + (workArea.width - kWindowWidth) / 2,
          workArea.top + (workArea.height - height) / 2, kWindowWidth, height};
}

}  // namespace quillo
