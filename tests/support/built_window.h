// The main window's control tree, as the program builds it.
#pragma once

#include <utility>
#include <vector>

#include "ui/widgets.h"
#include "ui/window_declaration.h"

namespace quillo::testing {

// With the tray menu, as the program entry gives it.
inline Widgets BuiltWindow() {
  Widgets widgets;
  BuildWindow(widgets);
  std::vector<MenuItem> menu;
  for (const MenuItemDecl& item : TrayMenu()) menu.push_back({item.caption, item.checkable, false});
  widgets.SetTrayMenu(std::move(menu));
  return widgets;
}

}  // namespace quillo::testing
