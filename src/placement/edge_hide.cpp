// Hiding the panel as a thin strip at a screen edge.
#include "placement/placement.h"

namespace quillo {

void Placement::RevealIfCollapsed() {
  // The window collapses only once edge hiding is in place; until then there is nothing to
  // reveal.
}

void Placement::CheckEdge() {
  const WindowPlace place = desktop.OwnWindowPlace();
  const ScreenSize screen = desktop.Screen();
  const bool touches = place.left <= 0 || place.top <= 0 || place.left + place.width >= screen.width;
  if (!touches) widgets.SetPeriod(Control("时钟_靠边隐藏"), 0);
}

}  // namespace quillo
