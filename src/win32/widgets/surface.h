// Panels, tab containers and labels: surfaces drawn in their colour, labels with their caption.
// A transparent label shows what lies beneath it, so what changes beneath redraws it.
#pragma once

#include <windows.h>

#include "ui/widgets.h"
#include "win32/widgets/control_windows.h"
#include "win32/widgets/fonts.h"
#include "win32/widgets/surface_colors.h"

namespace quillo {

class Surfaces {
 public:
  Surfaces(const Widgets& tree, const ControlWindows& windows, const SurfaceColors& colors,
           FontCache& fonts)
      : tree_(tree), windows_(windows), colors_(colors), fonts_(fonts) {}

  void Paint(ControlId id, HWND window);
  // Shows a change of `id`, and of the transparent label it is.
  void Redraw(ControlId id);
  // A control that repainted itself has painted over the transparent labels above it.
  void RedrawLabelsOver(ControlId id);

 private:
  // A label's caption in its font and colour, laid out in `client`.
  void DrawCaption(ControlId id, HDC dc, RECT client, COLORREF background);

  const Widgets& tree_;
  const ControlWindows& windows_;
  const SurfaceColors& colors_;
  FontCache& fonts_;
};

}  // namespace quillo
