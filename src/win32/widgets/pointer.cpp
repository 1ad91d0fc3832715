/*
 * Turns each control's pointer messages into the tree's enter, move, leave, button and click
 * events, and drags the main window by its top strip. Each control's State records whether a leave
 * notice was requested and whether a left press began on it. pointerInside_ follows the window as
 * a whole, so the window's own enter and leave are raised once while the pointer crosses between
 * children. While a drag is active, moves and the release serve the drag and raise no events.
 */
#include "win32/widgets/pointer.h"

namespace quillo {
namespace {

// The top of the main panel, above the page buttons, moves the window (in units).
constexpr int kDragAreaHeight = 34;

}  // namespace

void Pointer::OnMoved(ControlId id, HWND window, int x, int y) {
  if (drag_.Active()) {
    drag_.Follow(windows_.Main());
    return;
  }
  State& control = states_[id];
  if (!pointerInside_) {
    pointerInside_ = true;
    events_.Raise({EventKind::kMouseEnter, windows_.MainId()});
  }
  // TrackMouseEvent asks for one WM_MOUSELEAVE, and tracking stays set until OnLeft clears it. So
  // the request and the control's enter happen once per visit; the main window's enter comes from
  // pointerInside_ instead.
  if (!control.tracking) {
    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window, 0};
    TrackMouseEvent(&track);
    control.tracking = true;
    if (id != windows_.MainId()) events_.Raise({EventKind::kMouseEnter, id});
  }
  events_.Raise({EventKind::kMouseMove, id, x, y});
}

void Pointer::OnLeft(ControlId id) {
  State& control = states_[id];
  control.tracking = false;
  if (id != windows_.MainId()) {
    // The leave carries the control now under the pointer, or kNoControl.
    events_.Raise({EventKind::kMouseLeave, id, 0, 0, ControlUnderPointer()});
  }
  // Moving onto another control of the window is no leaving of the window.
  if (pointerInside_ && !PointerOverWindow()) {
    pointerInside_ = false;
    events_.Raise({EventKind::kMouseLeave, windows_.MainId(), 0, 0, kNoControl});
  }
}

ControlId Pointer::ControlUnderPointer() const {
  POINT at{};
  if (!GetCursorPos(&at)) return kNoControl;
  // A control's own parts (a combo's edit, say) stand for the control.
  for (HWND under = WindowFromPoint(at); under != nullptr; under = GetParent(under)) {
    const ControlId id = windows_.IdOf(under);
    if (id != kNoControl) return id;
  }
  return kNoControl;
}

bool Pointer::PointerOverWindow() const {
  HWND main = windows_.Main();
  POINT at{};
  // With no main window or no cursor position, the pointer counts as outside, so the window's
  // leave is raised.
  if (main == nullptr || !GetCursorPos(&at)) return false;
  HWND under = WindowFromPoint(at);
  return under != nullptr && GetAncestor(under, GA_ROOT) == main;
}

bool Pointer::OnDrawnControlMouse(ControlId id, HWND window, UINT message, int x, int y) {
  State& control = states_[id];
  const ControlKind kind = tree_.Get(id).kind;
  switch (message) {
    case WM_LBUTTONDOWN:
      // A press in the drag area starts the drag without setting pressed, so its release never
      // becomes a click.
      if (InDragArea(id, y)) {
        drag_.Begin(windows_.Main(), window);
        return true;
      }
      control.pressed = true;
      events_.Raise({EventKind::kButtonDown, id, x, y, 1});
      return true;
    case WM_LBUTTONUP: {
      if (drag_.Active()) {
        drag_.End();
        return true;
      }
      // A click needs the press to have begun here; a release after a press elsewhere, or after
      // capture was lost, raises only button-up. Of the drawn kinds, only labels raise clicked.
      const bool clicked = control.pressed;
      control.pressed = false;
      events_.Raise({EventKind::kButtonUp, id, x, y, 1});
      if (clicked && (kind == ControlKind::kLabel || kind == ControlKind::kTransparentLabel)) {
        events_.Raise({EventKind::kClicked, id, x, y});
      }
      return true;
    }
    case WM_RBUTTONDOWN:
      events_.Raise({EventKind::kButtonDown, id, x, y, 2});
      return true;
    case WM_RBUTTONUP:
      events_.Raise({EventKind::kButtonUp, id, x, y, 2});
      return true;
    // Losing capture ends any drag without a release and drops the press.
    case WM_CAPTURECHANGED:
      drag_.Forget();
      control.pressed = false;
      return true;
    default:
      return false;
  }
}

bool Pointer::InDragArea(ControlId id, int y) const {
  // kDragAreaHeight is in units, converted at the window's scale. Only the main window or a panel
  // directly under it has the strip.
  if (y >= windows_.Scale().ToPixels(kDragAreaHeight)) return false;
  const Control& control = tree_.Get(id);
  const ControlId main = windows_.MainId();
  return id == main || (control.kind == ControlKind::kPanel && control.parent == main);
}

}  // namespace quillo
