// Drop-down combos: the system's own control. What the application sets is shown without being
// reported back; what the user chooses is reported.
#pragma once

#include <windows.h>

#include "ui/widgets.h"
#include "win32/widgets/control_windows.h"
#include "win32/widgets/fonts.h"
#include "win32/widgets/tree_events.h"

namespace quillo {

class Combos {
 public:
  // A drop-down combo's window also holds its list, this high (in units) below the field.
  static constexpr int kListHeight = 200;

  Combos(const Widgets& tree, ControlWindows& windows, FontCache& fonts, TreeEvents& events)
      : tree_(tree), windows_(windows), fonts_(fonts), events_(events) {}

  HWND Create(ControlId id, HWND parent);
  // A notice (CBN_*) the combo sent its parent.
  void OnCommand(ControlId id, HWND window, int code);
  // Input the combo sees before the control, which handles all of it.
  void OnInput(UINT message);
  // Selects the item that reads as the caption.
  void ApplyCaption(ControlId combo);
  void ApplyItems(ControlId combo);
  void ApplySelection(ControlId combo);
  // The font and the field's height at the window's DPI.
  void ApplyScale(ControlId combo);

 private:
  const Widgets& tree_;
  ControlWindows& windows_;
  FontCache& fonts_;
  TreeEvents& events_;
  HWND foregroundBeforeList_ = nullptr;  // in front before a combo's list brought us forward
};

}  // namespace quillo
