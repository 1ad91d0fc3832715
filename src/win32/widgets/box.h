// Check boxes and radio buttons: the system's own control, clicked without taking the focus.
// What the application sets is shown without being reported back; a click is reported.
#pragma once

#include <windows.h>

#include <optional>
#include <vector>

#include "ui/widgets.h"
#include "win32/graphics/gdi.h"
#include "win32/widgets/control_windows.h"
#include "win32/widgets/fonts.h"
#include "win32/widgets/surface_colors.h"
#include "win32/widgets/tree_events.h"

namespace quillo {

class Boxes {
 public:
  Boxes(const Widgets& tree, ControlWindows& windows, FontCache& fonts, TreeEvents& events,
        const SurfaceColors& colors)
      : tree_(tree),
        windows_(windows),
        fonts_(fonts),
        events_(events),
        colors_(colors),
        pressed_(tree.Count(), false) {}

  HWND Create(ControlId id, HWND parent);
  // A notice (BN_*) the box sent its parent.
  void OnCommand(ControlId id, int code);
  // Input the box handles itself instead of the control; nullopt passes it on.
  std::optional<LRESULT> OnInput(ControlId id, HWND window, UINT message, LPARAM lParam);
  // The brush a box's parent answers WM_CTLCOLOR* with, the colours set on `dc`.
  HBRUSH Background(ControlId id, HDC dc);
  void ApplyCaption(ControlId id);
  void ApplyChecked(ControlId box);
  void ForgetPress(ControlId id) { pressed_[id] = false; }

 private:
  void Click(ControlId id);

  const Widgets& tree_;
  ControlWindows& windows_;
  FontCache& fonts_;
  TreeEvents& events_;
  const SurfaceColors& colors_;
  BrushCache brushes_;
  std::vector<bool> pressed_;  // the left button went down here and is not up yet
};

}  // namespace quillo
