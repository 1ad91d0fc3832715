/*
 * Geometry for a panel that hides as a strip, worked out against a list of monitor areas.
 * MonitorOf picks the one monitor a window belongs to. TouchedEdge, CollapsedPlace and
 * RevealedPlace all measure against that monitor, so a strip collapsed at one monitor's edge
 * reopens from the same edge. Areas are half-open: left+width and top+height lie just outside,
 * except in PointerOnWindow, which counts them in. Overlap and distance products are formed in
 * long long, so large areas multiply without int overflow.
 */
#include "placement/screen_edges.h"

#include <algorithm>
#include <climits>

namespace quillo {
namespace {

int Right(const Rect& area) { return area.left + area.width; }
int Bottom(const Rect& area) { return area.top + area.height; }

// Right and bottom are exclusive: a 1920-wide monitor at 0 shows x from 0 to 1919.
bool Shows(const Rect& monitor, int x, int y) {
  return x >= monitor.left && x < Right(monitor) && y >= monitor.top && y < Bottom(monitor);
}

bool AnyShows(const std::vector<Rect>& monitors, int x, int y) {
  return std::any_of(monitors.begin(), monitors.end(),
                     [x, y](const Rect& monitor) { return Shows(monitor, x, y); });
}

long long Overlap(const Rect& window, const Rect& monitor) {
  const long long width = std::min(Right(window), Right(monitor)) - std::max(window.left, monitor.left);
  const long long height = std::min(Bottom(window), Bottom(monitor)) - std::max(window.top, monitor.top);
  return width > 0 && height > 0 ? width * height : 0;
}

long long DistanceSquared(const Rect& window, const Rect& monitor) {
  // Gap along each axis, zero when the ranges overlap; e.g. a window ending at 100 and a monitor
  // starting at 150 give dx 50.
  const long long dx = std::max({0, monitor.left - Right(window), window.left - Right(monitor)});
  const long long dy = std::max({0, monitor.top - Bottom(window), window.top - Bottom(monitor)});
  return dx * dx + dy * dy;
}

}  // namespace

const Rect& MonitorOf(const Rect& window, const std::vector<Rect>& monitors) {
  const Rect* best = &monitors.front();
  // Starting at -1 lets the first monitor win even with no overlap, so best always points into
  // monitors. A larger overlap always wins; distance only breaks ties between monitors that show
  // none of the window, and the first of equal ones is kept.
  long long bestOverlap = -1;
  long long bestDistance = LLONG_MAX;
  for (const Rect& monitor : monitors) {
    const long long overlap = Overlap(window, monitor);
    const long long distance = DistanceSquared(window, monitor);
    if (overlap > bestOverlap || (overlap == 0 && bestOverlap == 0 && distance < bestDistance)) {
      best = &monitor;
      bestOverlap = overlap;
      bestDistance = distance;
    }
  }
  return *best;
}

ScreenEdge TouchedEdge(const Rect& window, const std::vector<Rect>& monitors) {
  const Rect& monitor = MonitorOf(window, monitors);
  // Whether another monitor continues beyond an edge is asked beside the window's middle.
  const int middleY = std::clamp(window.top + window.height / 2, monitor.top, Bottom(monitor) - 1);
  const int middleX = std::clamp(window.left + window.width / 2, monitor.left, Right(monitor) - 1);
  // The pixel just outside the edge is tested: if any monitor shows it, the edge is shared and
  // does not count. A window hanging past the edge (<=) still touches it.
  if (window.left <= monitor.left && !AnyShows(monitors, monitor.left - 1, middleY)) {
    return ScreenEdge::kLeft;
  }
  if (Right(window) >= Right(monitor) && !AnyShows(monitors, Right(monitor), middleY)) {
    return ScreenEdge::kRight;
  }
  if (window.top <= monitor.top && !AnyShows(monitors, middleX, monitor.top - 1)) {
    return ScreenEdge::kTop;
  }
  return ScreenEdge::kNone;
}

Rect CollapsedPlace(const Rect& window, ScreenEdge edge, const std::vector<Rect>& monitors) {
  const Rect& monitor = MonitorOf(window, monitors);
  // Only the edge's axis changes; e.g. a window at top 200, height 713, collapsing on the left
  // becomes left monitor.left, width 2, top 200, height 713. kNone returns the window unchanged.
  Rect strip = window;
  switch (edge) {
    case ScreenEdge::kLeft:
      strip.left = monitor.left;
      strip.width = kStripWidth;
      break;
    case ScreenEdge::kRight:
      strip.left = Right(monitor) - kStripWidth;
      strip.width = kStripWidth;
      break;
    case ScreenEdge::kTop:
      strip.top = monitor.top;
      strip.height = kStripWidth;
      break;
    case ScreenEdge::kNone: break;
  }
  return strip;
}

bool IsCollapsed(const Rect& window) {
  // Any window exactly 2 pixels wide or high counts as collapsed, wherever it is.
  return window.width == kStripWidth || window.height == kStripWidth;
}

std::optional<Rect> RevealedPlace(const Rect& window, int panelWidth, int panelHeight,
                                  const std::vector<Rect>& monitors) {
  if (!IsCollapsed(window)) return std::nullopt;
  Rect revealed = window;
  // A top strip reopens downward from where it is; only its height changes.
  if (window.height == kStripWidth) {
    revealed.height = panelHeight;
    return revealed;
  }
  const Rect& monitor = MonitorOf(window, monitors);
  // Side strips are told apart by position. A strip at the monitor's left keeps its left and grows
  // rightward; one flush with the right edge moves left by the panel's width, e.g. right edge 1920
  // and width 304 give left 1616.
  if (window.left == monitor.left) {
    revealed.width = panelWidth;
  } else if (window.left == Right(monitor) - kStripWidth) {
    revealed.left = Right(monitor) - panelWidth;
    revealed.width = panelWidth;
  } else {
    return std::nullopt;
  }
  return revealed;
}

bool PointerOnWindow(const ScreenPoint& pointer, const Rect& window) {
  // Uses <= on right and bottom, so a pointer on the pixel just past a 2-pixel strip still counts.
  return pointer.x >= window.left && pointer.x <= Right(window) && pointer.y >= window.top &&
         pointer.y <= Bottom(window);
}

bool ShownOnSomeMonitor(const Rect& window, const std::vector<Rect>& monitors, int size) {
  return std::any_of(monitors.begin(), monitors.end(), [&](const Rect& monitor) {
    const int width = std::min(Right(window), Right(monitor)) - std::max(window.left, monitor.left);
    const int height = std::min(Bottom(window), Bottom(monitor)) - std::max(window.top, monitor.top);
    // Each side needs `size` pixels, or the window's whole side when that is shorter; a negative
    // overlap fails.
    return width >= std::min(size, window.width) && height >= std::min(size, window.height);
  });
}

int ParkedLeft(const std::vector<Rect>& monitors) {
  // Starting at 0 keeps the result at or left of -800 even when every monitor lies to the right of
  // 0.
  int leftmost = 0;
  for (const Rect& monitor : monitors) leftmost = std::min(leftmost, monitor.left);
  return leftmost - kParkedBeyondScreens;
}

}  // namespace quillo
