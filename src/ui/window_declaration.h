// The main window declared once, as data: every control with its name, kind, parent, place,
// caption, tooltip and tag, and the tray menu. Building the window adds them to the tree.
#pragma once

#include <span>

#include "ui/widgets.h"

namespace quillo {

struct ControlDecl {
  const char* name = "";
  ControlKind kind = ControlKind::kPanel;
  const char* parent = nullptr;  // by name; nullptr for the window itself
  int page = -1;                 // page of the parent tab control, or -1
  Rect place;
  const char* caption = "";
  const char* tooltip = "";
  int tag = 0;
  bool visible = true;
  int period = 0;                // timers: ms, 0 = stopped
  const char* items = "";        // combos: the items, separated by "|"
  Color fill = kDefaultColor;
  Color text = kDefaultColor;
  Color border = kDefaultColor;
  int fontHeight = 0;            // pixels; 0 = the window's font
  bool bold = false;
  bool masked = false;           // edits: a password's marks in place of its characters
};

// Every control of the window, each parent before its children. Siblings come in creation
// order; where they overlap, a later one lies on top of an earlier one.
std::span<const ControlDecl> WindowDeclaration();

// The items of the tray icon's popup menu by their positions, top to bottom; the positions
// not named here are separators.
enum TrayItem : int {
  kTrayFloat = 0,
  kTrayEdgeHide = 1,
  kTrayAttach = 2,
  kTrayHelp = 4,
  kTrayExit = 6,
  kTrayItemCount = 7,
};

// Adds every declared control to `widgets`, under its parent, and gives it the tray menu.
void BuildWindow(Widgets& widgets);

}  // namespace quillo
