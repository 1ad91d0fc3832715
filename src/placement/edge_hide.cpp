// Hiding the panel as a thin strip at a screen edge, and showing it when the pointer touches
// the strip.
#include "placement/placement.h"

namespace quillo {
namespace {

constexpr int kEdgePeriodMs = 1000;

// The main panel moves off the strip, so the strip shows the window's own background, which
// the theme paints in its primary colour.
void ShiftMainPanel(Widgets& widgets, int left, int top) {
  const ControlId panel = widgets.Require("外形框_主窗口");
  Rect place = widgets.Get(panel).place;
  place.left = left;
  place.top = top;
  widgets.SetPlace(panel, place);
}

}  // namespace

void Placement::RevealIfCollapsed() {
  const Rect window = services_.window.OwnWindowPlace();
  if (!IsCollapsed(window)) return;
  services_.window.KeepOwnWindowOnTop();
  const Rect panel = services_.widgets.Get("外形框_主窗口").place;
  if (const auto revealed = RevealedPlace(window, panel.width, panel.height, services_.others.Monitors())) {
    ShiftMainPanel(services_.widgets, 0, 0);
    services_.window.PlaceOwnWindow(*revealed);
  }
  services_.widgets.SetPeriod(services_.Control("时钟_靠边隐藏"), kEdgePeriodMs);
}

void Placement::OnWindowMoved() { CheckEdge(); }

void Placement::CheckEdge() {
  if (mode_ != RunMode::kEdgeHide) return;
  const Rect window = services_.window.OwnWindowPlace();
  // Collapsing moves the window too; the strip waits for the pointer, not for the timer.
  if (IsCollapsed(window)) return;
  const bool touches = TouchedEdge(window, services_.others.Monitors()) != ScreenEdge::kNone;
  services_.widgets.SetPeriod(services_.Control("时钟_靠边隐藏"), touches ? kEdgePeriodMs : 0);
}

void Placement::OnEdgeTick() {
  if (services_.pages.Current() == kEditorPage) return;
  const Rect window = services_.window.OwnWindowPlace();
  if (PointerOnWindow(services_.others.PointerPosition(), window)) return;
  const std::vector<Rect> monitors = services_.others.Monitors();
  const ScreenEdge edge = TouchedEdge(window, monitors);
  if (edge == ScreenEdge::kNone) {
    CheckEdge();
    return;
  }
  services_.widgets.ShowBalloon(services_.Control("气球提示框_文本提示"), 0, 0, false, "");
  if (edge == ScreenEdge::kTop) {
    ShiftMainPanel(services_.widgets, 0, kStripWidth);
  } else {
    ShiftMainPanel(services_.widgets, kStripWidth, 0);
  }
  services_.window.PlaceOwnWindow(CollapsedPlace(window, edge, monitors));
  services_.widgets.SetPeriod(services_.Control("时钟_靠边隐藏"), 0);
}

}  // namespace quillo
