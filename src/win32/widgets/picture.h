// Picture boxes and the grip: the picture drawn scaled to fit (the grip: stretched), GIF
// frames stepped by a timer of the box's own while its animation runs.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "ui/widgets.h"
#include "win32/graphics/picture_image.h"
#include "win32/widgets/control_windows.h"
#include "win32/widgets/surface_colors.h"

namespace quillo {

class PictureBoxes {
 public:
  PictureBoxes(const Widgets& tree, const ControlWindows& windows, const SurfaceColors& colors)
      : tree_(tree), windows_(windows), colors_(colors), states_(tree.Count()) {}

  void Paint(ControlId id, HWND window);
  // The tree's picture, decoded once the box has its window; call again when it is made.
  void ApplyPicture(ControlId id);
  void ApplyAnimating(ControlId id);
  // The box's animation timer came.
  void NextFrame(ControlId id);

 private:
  struct State {
    std::unique_ptr<PictureImage> picture;
    int frame = 0;
  };

  const Widgets& tree_;
  const ControlWindows& windows_;
  const SurfaceColors& colors_;
  std::vector<State> states_;
};

}  // namespace quillo
