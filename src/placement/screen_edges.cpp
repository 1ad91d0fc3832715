#include "placement/screen_edges.h"

#include <algorithm>
#include <climits>

namespace quillo {
namespace {

int Right(const ScreenArea& area) { return area.left + area.width; }
int Bottom(const ScreenArea& area) { return area.top + area.height; }

bool Shows(const ScreenArea& monitor, int x, int y) {
  return x >= monitor.left && x < Right(monitor) && y >= monitor.top && y < Bottom(monitor);
}

bool AnyShows(const std::vector<ScreenArea>& monitors, int x, int y) {
  return std::any_of(monitors.begin(), monitors.end(),
                     [x, y](const ScreenArea& monitor) { return Shows(monitor, x, y); });
}

long long Overlap(const WindowPlace& window, const ScreenArea& monitor) {
  const long long width = std::min(Right(window), Right(monitor)) - std::max(window.left, monitor.left);
  const long long height = std::min(Bottom(window), Bottom(monitor)) - std::max(window.top, monitor.top);
  return width > 0 && height > 0 ? width * height : 0;
}

long long DistanceSquared(const WindowPlace& window, const ScreenArea& monitor) {
  const long long dx = std::max({0, monitor.left - Right(window), window.left - Right(monitor)});
  const long long dy = std::max({0, monitor.top - Bottom(window), window.top - Bottom(monitor)});
  return dx * dx + dy * dy;
}

}  // namespace

const ScreenArea& MonitorOf(const WindowPlace& window, const std::vector<ScreenArea>& monitors) {
  const ScreenArea* best = &monitors.front();
  long long bestOverlap = -1;
  long long bestDistance = LLONG_MAX;
  for (const ScreenArea& monitor : monitors) {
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

ScreenEdge TouchedEdge(const WindowPlace& window, const std::vector<ScreenArea>& monitors) {
  const ScreenArea& monitor = MonitorOf(window, monitors);
  // Whether another monitor continues beyond an edge is asked beside the window's middle.
  const int middleY = std::clamp(window.top + window.height / 2, monitor.top, Bottom(monitor) - 1);
  const int middleX = std::clamp(window.left + window.width / 2, monitor.left, Right(monitor) - 1);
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

WindowPlace CollapsedPlace(const WindowPlace& window, ScreenEdge edge,
                           const std::vector<ScreenArea>& monitors) {
  const ScreenArea& monitor = MonitorOf(window, monitors);
  WindowPlace strip = window;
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

bool IsCollapsed(const WindowPlace& window) {
  return window.width == kStripWidth || window.height == kStripWidth;
}

std::optional<WindowPlace> RevealedPlace(const WindowPlace& window, int panelWidth, int panelHeight,
                                         const std::vector<ScreenArea>& monitors) {
  if (!IsCollapsed(window)) return std::nullopt;
  WindowPlace revealed = window;
  if (window.height == kStripWidth) {
    revealed.height = panelHeight;
    return revealed;
  }
  const ScreenArea& monitor = MonitorOf(window, monitors);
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

bool PointerOnWindow(const ScreenPoint& pointer, const WindowPlace& window) {
  return pointer.x >= window.left && pointer.x <= Right(window) && pointer.y >= window.top &&
         pointer.y <= Bottom(window);
}

bool ShownOnSomeMonitor(const WindowPlace& window, const std::vector<ScreenArea>& monitors, int size) {
  return std::any_of(monitors.begin(), monitors.end(), [&](const ScreenArea& monitor) {
    const int width = std::min(Right(window), Right(monitor)) - std::max(window.left, monitor.left);
    const int height = std::min(Bottom(window), Bottom(monitor)) - std::max(window.top, monitor.top);
    return width >= std::min(size, window.width) && height >= std::min(size, window.height);
  });
}

int ParkedLeft(const std::vector<ScreenArea>& monitors) {
  int leftmost = 0;
  for (const ScreenArea& monitor : monitors) leftmost = std::min(leftmost, monitor.left);
  return leftmost - kParkedBeyondScreens;
}

}  // namespace quillo
