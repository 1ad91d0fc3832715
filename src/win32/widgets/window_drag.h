// Dragging the main window by a press in its title area: the window follows the pointer while
// the left button is held.
#pragma once

#include <windows.h>

namespace quillo {

class WindowDrag {
 public:
  // Starts when the pointer and `main`'s place can be read; `pressed`, the window the press went
  // to, captures the mouse meanwhile.
  void Begin(HWND main, HWND pressed);
  // Moves `main` after the pointer, or ends the drag when the button went up unseen.
  void Follow(HWND main);
  // The button went up here: the capture is released.
  void End();
  // The capture went to another window: nothing is left to release.
  void Forget() { active_ = false; }
  bool Active() const { return active_; }

 private:
  bool active_ = false;
  POINT pointerAtStart_{};
  POINT windowAtStart_{};
};

}  // namespace quillo
