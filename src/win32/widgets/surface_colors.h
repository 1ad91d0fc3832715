// The colour rules every drawn control follows: what a control's surface is, what lies behind
// a transparent one, and which text colour reads on it.
#pragma once

#include <windows.h>

#include "ui/widgets.h"
#include "win32/widgets/control_windows.h"

namespace quillo {

class SurfaceColors {
 public:
  SurfaceColors(const Widgets& tree, const ControlWindows& windows)
      : tree_(tree), windows_(windows) {}

  COLORREF SurfaceColor(ControlId id) const;
  COLORREF BackgroundBehind(ControlId id) const;
  COLORREF TextColorOn(ControlId id, COLORREF background) const;

 private:
  const Widgets& tree_;
  const ControlWindows& windows_;
};

}  // namespace quillo
