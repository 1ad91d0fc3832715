// The pointer over the window: enter and leave for every control and for the window as a whole,
// presses on the drawn controls, and dragging the window by its title area.
#pragma once

#include <windows.h>

#include <vector>

#include "ui/widgets.h"
#include "win32/widgets/control_windows.h"
#include "win32/widgets/tree_events.h"
#include "win32/widgets/window_drag.h"

namespace quillo {

class Pointer {
 public:
  Pointer(const Widgets& tree, const ControlWindows& windows, TreeEvents& events)
      : tree_(tree), windows_(windows), events_(events), states_(tree.Count()) {}

  void OnMoved(ControlId id, HWND window, int x, int y);
  void OnLeft(ControlId id);
  // Presses and releases of the drawn kinds (not buttons); true when handled.
  bool OnDrawnControlMouse(ControlId id, HWND window, UINT message, int x, int y);
  // A hidden control is not pressed.
  void ForgetPress(ControlId id) { states_[id].pressed = false; }

 private:
  struct State {
    bool tracking = false;  // a leave notice is requested for the pointer
    bool pressed = false;   // drawn kinds: the left button went down here and is not up yet
  };

  bool PointerOverWindow() const;
  ControlId ControlUnderPointer() const;
  bool InDragArea(ControlId id, int y) const;

  const Widgets& tree_;
  const ControlWindows& windows_;
  TreeEvents& events_;
  std::vector<State> states_;
  bool pointerInside_ = false;  // the pointer is over the window
  WindowDrag drag_;
};

}  // namespace quillo
