// The pointer over the window: enter and leave for every control and for the window as a whole,
// presses on the drawn controls, and dragging the window by its title area.
#include "win32/widgets/win32_widgets.h"

namespace quillo {
namespace {

// The top of the main panel, above the page buttons, moves the window.
constexpr int kDragAreaHeight = 34;

}  // namespace

void Win32Widgets::OnPointerMoved(ControlId id, HWND window, int x, int y) {
  if (drag_.Active()) {
    drag_.Follow(MainWindow());
    return;
  }
  ControlWindow& control = windows_[id];
  if (!pointerInside_) {
    pointerInside_ = true;
    Raise({EventKind::kMouseEnter, window_});
  }
  if (!control.tracking) {
    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window, 0};
    TrackMouseEvent(&track);
    control.tracking = true;
    if (id != window_) Raise({EventKind::kMouseEnter, id});
  }
  Raise({EventKind::kMouseMove, id, x, y});
}

void Win32Widgets::OnPointerLeft(ControlId id, HWND window) {
  ControlWindow& control = windows_[id];
  control.tracking = false;
  // A list takes no capture: a press that left it is no click when the button comes up later.
  if (widgets_.Get(id).kind == ControlKind::kList) control.pressed = false;
  if (control.hot) {
    control.hot = false;
    InvalidateRect(window, nullptr, FALSE);
  }
  if (id != window_) Raise({EventKind::kMouseLeave, id, 0, 0, ControlUnderPointer()});
  // Moving onto another control of the window is no leaving of the window.
  if (pointerInside_ && !PointerOverWindow()) {
    pointerInside_ = false;
    Raise({EventKind::kMouseLeave, window_, 0, 0, kNoControl});
  }
}

ControlId Win32Widgets::ControlUnderPointer() const {
  POINT at{};
  if (!GetCursorPos(&at)) return kNoControl;
  // A control's own parts (a combo's edit, say) stand for the control.
  for (HWND under = WindowFromPoint(at); under != nullptr; under = GetParent(under)) {
    const ControlId id = IdOf(under);
    if (id != kNoControl) return id;
  }
  return kNoControl;
}

bool Win32Widgets::PointerOverWindow() const {
  HWND main = MainWindow();
  POINT at{};
  if (main == nullptr || !GetCursorPos(&at)) return false;
  HWND under = WindowFromPoint(at);
  return under != nullptr && GetAncestor(under, GA_ROOT) == main;
}

bool Win32Widgets::OnDrawnControlMouse(ControlId id, HWND window, UINT message, int x, int y) {
  ControlWindow& control = windows_[id];
  const ControlKind kind = widgets_.Get(id).kind;
  switch (message) {
    case WM_LBUTTONDOWN:
      if (InDragArea(id, y)) {
        drag_.Begin(MainWindow(), window);
        return true;
      }
      control.pressed = true;
      Raise({EventKind::kButtonDown, id, x, y, 1});
      return true;
    case WM_LBUTTONUP: {
      if (drag_.Active()) {
        drag_.End();
        return true;
      }
      const bool clicked = control.pressed;
      control.pressed = false;
      Raise({EventKind::kButtonUp, id, x, y, 1});
      if (clicked && (kind == ControlKind::kLabel || kind == ControlKind::kTransparentLabel)) {
        Raise({EventKind::kClicked, id, x, y});
      }
      return true;
    }
    case WM_RBUTTONDOWN:
      Raise({EventKind::kButtonDown, id, x, y, 2});
      return true;
    case WM_RBUTTONUP:
      Raise({EventKind::kButtonUp, id, x, y, 2});
      return true;
    case WM_CAPTURECHANGED:
      drag_.Forget();
      control.pressed = false;
      return true;
    default:
      return false;
  }
}

bool Win32Widgets::InDragArea(ControlId id, int y) const {
  if (y >= kDragAreaHeight) return false;
  const Control& control = widgets_.Get(id);
  return id == window_ || (control.kind == ControlKind::kPanel && control.parent == window_);
}

}  // namespace quillo
