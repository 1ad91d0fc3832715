// The controls' tooltips, all from one tooltip control that also shows while the window is
// not active (it never is).
#pragma once

#include <windows.h>

#include <vector>

#include "ui/widgets.h"
#include "win32/widgets/control_windows.h"

namespace quillo {

class Tooltips {
 public:
  Tooltips(const Widgets& tree, const ControlWindows& windows)
      : tree_(tree), windows_(windows), known_(tree.Count(), false) {}

  // Makes the tooltip control of `main` and gives it the tips of the controls made so far.
  void Create(HINSTANCE instance, HWND main, HFONT font);
  void SetFont(HFONT font);
  // Shows `id`'s tooltip as the tree declares it; nothing before Create and its window.
  void Apply(ControlId id);

 private:
  const Widgets& tree_;
  const ControlWindows& windows_;
  HWND tooltips_ = nullptr;  // owned by the main window, which destroys it
  std::vector<bool> known_;  // the tooltip control holds the control's tip
};

}  // namespace quillo
