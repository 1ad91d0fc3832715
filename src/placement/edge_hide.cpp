#include "placement/edge_hide.h"

#include "core/application.h"

namespace quillo {

void RevealIfCollapsed(Application& app) {
  // The window collapses only once edge hiding is in place; until then there is nothing to
  // reveal.
  (void)app;
}

void CheckEdge(Application& app) {
  const WindowPlace place = app.desktop.OwnWindowPlace();
  const ScreenSize screen = app.desktop.Screen();
  const bool touches = place.left <= 0 || place.top <= 0 || place.left + place.width >= screen.width;
  if (!touches) app.widgets.SetPeriod(app.Control("时钟_靠边隐藏"), 0);
}

}  // namespace quillo
