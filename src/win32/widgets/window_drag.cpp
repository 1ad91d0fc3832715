#include "win32/widgets/window_drag.h"

namespace quillo {

void WindowDrag::Begin(HWND main, HWND pressed) {
  RECT place{};
  if (main == nullptr || !GetCursorPos(&pointerAtStart_) || !GetWindowRect(main, &place)) return;
  windowAtStart_ = {place.left, place.top};
  active_ = true;
  SetCapture(pressed);
}

void WindowDrag::Follow(HWND main) {
  // The button went up where this window never heard of it (outside it, as a window in the
  // background captures the mouse only over itself): the drag is over.
  if (GetKeyState(VK_LBUTTON) >= 0) {
    End();
    return;
  }
  POINT at{};
  if (!GetCursorPos(&at)) return;
  // Moved by hand rather than by the system's move loop, which would activate the window.
  SetWindowPos(main, nullptr, windowAtStart_.x + at.x - pointerAtStart_.x,
               windowAtStart_.y + at.y - pointerAtStart_.y, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void WindowDrag::End() {
  active_ = false;
  ReleaseCapture();
}

}  // namespace quillo
