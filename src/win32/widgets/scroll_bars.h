// The scroll bars of panels whose content is taller than they are: a narrow bar along the
// panel's right edge, above its children, showing the tree's range and top. A move of the bar
// is told to the tree as the top it asks for; the page keeps its top itself.
#pragma once

#include <windows.h>

#include <map>

#include "ui/widgets.h"
#include "win32/widgets/control_windows.h"
#include "win32/widgets/tree_events.h"

namespace quillo {

class ScrollBars {
 public:
  ScrollBars(HINSTANCE instance, const Widgets& tree, const ControlWindows& windows,
             TreeEvents& events)
      : instance_(instance), tree_(tree), windows_(windows), events_(events) {}

  // Shows, places or hides the panel's bar as the panel's height and scrolling ask.
  void Apply(ControlId panel);
  // A child window made later lies above the bar until it is raised again.
  void Raise(ControlId panel);
  // WM_VSCROLL from the panel's bar.
  void OnScroll(ControlId panel, int code);

 private:
  HINSTANCE instance_;
  const Widgets& tree_;
  const ControlWindows& windows_;
  TreeEvents& events_;
  std::map<ControlId, HWND> bars_;  // children of their panels' windows, gone with them
};

}  // namespace quillo
