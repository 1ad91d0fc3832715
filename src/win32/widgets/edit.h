// Edits, one-line and multi-line: the system's own control. What the application sets is shown
// without being reported back; what the user types is reported.
#pragma once

#include <windows.h>

#include <optional>

#include "ui/widgets.h"
#include "win32/widgets/control_windows.h"
#include "win32/widgets/fonts.h"
#include "win32/widgets/surface.h"
#include "win32/widgets/tree_events.h"

namespace quillo {

class Edits {
 public:
  Edits(const Widgets& tree, ControlWindows& windows, FontCache& fonts, TreeEvents& events,
        Surfaces& surfaces)
      : tree_(tree), windows_(windows), fonts_(fonts), events_(events), surfaces_(surfaces) {}

  HWND Create(ControlId id, HWND parent);
  // A notice (EN_*) the edit sent its parent.
  void OnCommand(ControlId id, HWND window, int code);
  // Input the edit handles itself instead of the control; nullopt passes it on.
  std::optional<LRESULT> OnInput(ControlId id, HWND window, UINT message, WPARAM wParam,
                                 LPARAM lParam);
  void ApplyCaption(ControlId id);
  // A one-line edit shows a mark for each character while it is masked.
  void ApplyMasked(ControlId id);

 private:
  LRESULT CentreEditLine(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  const Widgets& tree_;
  ControlWindows& windows_;
  FontCache& fonts_;
  TreeEvents& events_;
  Surfaces& surfaces_;
  bool showingChange_ = false;             // a change of the tree is being shown: no echo back
  ControlId focusAnnounced_ = kNoControl;  // the edit whose "got focus" was raised last
};

}  // namespace quillo
