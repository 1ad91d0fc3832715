// Flat buttons: a background colour for each state, a white caption, no 3-D edge. They never
// take the focus, so a click leaves the chat program's input box focused.
#pragma once

#include <windows.h>

#include <vector>

#include "ui/widgets.h"
#include "win32/widgets/fonts.h"
#include "win32/widgets/tree_events.h"

namespace quillo {

class Buttons {
 public:
  Buttons(const Widgets& tree, FontCache& fonts, TreeEvents& events)
      : tree_(tree), fonts_(fonts), events_(events), states_(tree.Count()) {}

  void Paint(ControlId id, HWND window);
  // The pointer's moves, presses and releases over the button; true when handled.
  bool OnMouse(ControlId id, HWND window, UINT message, int x, int y);
  void OnPointerLeft(ControlId id, HWND window);
  // A hidden button is neither under the pointer nor pressed.
  void Hidden(ControlId id);

 private:
  struct State {
    bool hot = false;      // the pointer is over it
    bool pressed = false;  // the left button went down here and is not up yet
  };

  const Widgets& tree_;
  FontCache& fonts_;
  TreeEvents& events_;
  std::vector<State> states_;
};

}  // namespace quillo
