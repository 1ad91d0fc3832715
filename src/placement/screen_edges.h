// Screen edges for a panel that hides as a thin strip: which edge a window touches, the strip
// it collapses to, and its full place again. An edge is an edge of the monitor the window is
// on, and counts only where no other monitor continues beyond it; with one monitor these are
// the edges of the screen.
#pragma once

#include <optional>
#include <vector>

#include "core/ports/geometry.h"

namespace quillo {

enum class ScreenEdge { kNone, kLeft, kRight, kTop };

inline constexpr int kStripWidth = 2;

// The monitor with the largest share of the window, or the nearest one when none shows it.
// `monitors` holds at least one area.
const Rect& MonitorOf(const Rect& window, const std::vector<Rect>& monitors);

// The edge the window touches; left before right before top. The bottom edge is never used.
// `monitors` holds at least one area.
ScreenEdge TouchedEdge(const Rect& window, const std::vector<Rect>& monitors);

// The 2-pixel strip the window shrinks to at `edge`, on the same monitor.
Rect CollapsedPlace(const Rect& window, ScreenEdge edge, const std::vector<Rect>& monitors);

bool IsCollapsed(const Rect& window);

// The place of a collapsed window opened again to the panel's size; nothing when the window is
// not collapsed, or is a strip at no edge of its monitor.
std::optional<Rect> RevealedPlace(const Rect& window, int panelWidth, int panelHeight,
                                  const std::vector<Rect>& monitors);

// The pointer is on the window, its outermost rows and columns included.
bool PointerOnWindow(const ScreenPoint& pointer, const Rect& window);

// Where attach mode parks the window while no chat window is in front: this far left of the
// leftmost monitor, so no monitor shows it (with one monitor at 0 that is left -800).
inline constexpr int kParkedBeyondScreens = 800;
int ParkedLeft(const std::vector<Rect>& monitors);

// True when some monitor shows at least a corner of `size` pixels of the window, enough to
// grab it.
bool ShownOnSomeMonitor(const Rect& window, const std::vector<Rect>& monitors, int size);

}  // namespace quillo
