// The main window's control tree, as the program builds it.
#pragma once

#include "ui/widgets.h"
#include "ui/window_declaration.h"

namespace quillo::testing {

inline Widgets BuiltWindow() {
  Widgets widgets;
  BuildWindow(widgets);
  return widgets;
}

}  // namespace quillo::testing
