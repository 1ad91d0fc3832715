// The phrase lists: virtual report-style list views whose rows are read from the tree when
// drawn, so a list of 100,000 rows costs no more than one of ten. Rows are 27 units high over
// a tiled background picture; clicks are handled here, so the list never takes the focus.
#pragma once

#include <windows.h>

#include <optional>
#include <vector>

#include "ui/widgets.h"
#include "win32/graphics/gdi.h"
#include "win32/widgets/control_windows.h"
#include "win32/widgets/fonts.h"
#include "win32/widgets/tree_events.h"
#include "win32/widgets/wheel.h"

namespace quillo {

class Lists {
 public:
  Lists(HINSTANCE instance, const Widgets& tree, ControlWindows& windows, FontCache& fonts,
        TreeEvents& events)
      : instance_(instance),
        tree_(tree),
        windows_(windows),
        fonts_(fonts),
        events_(events),
        states_(tree.Count()) {}

  HWND Create(ControlId id, HWND parent);
  void ApplyRows(ControlId list);
  void ApplyRowChanged(ControlId list, int row);
  void ApplySelection(ControlId list);
  void ApplyColors(ControlId list);
  void ApplyBackgroundFile(ControlId list);
  void FitColumn(HWND list);
  // A notice the list sent its parent; true when `result` holds the answer.
  bool OnNotify(ControlId list, NMHDR* header, LRESULT& result);
  // Input the list handles itself instead of the list view; nullopt passes it on.
  std::optional<LRESULT> OnInput(ControlId list, HWND window, UINT message, WPARAM wParam,
                                 LPARAM lParam);
  // A list takes no capture: a press that left it (or was hidden) is no click when the button
  // comes up later.
  void ForgetPress(ControlId list) { states_[list].pressed = false; }
  int HitTestRow(ControlId list, int x, int y) const;
  void StopWatchingWheel() { wheel_.StopWatching(); }
  // Every list's rows, column and background at the window's DPI.
  void ApplyScale();

 private:
  struct State {
    bool pressed = false;          // the left button went down here and is not up yet
    UniqueBitmap backgroundTile;   // the background picture, one tile wide as the list
    int backgroundTileHeight = 0;
  };

  void ApplyScaleTo(HWND list);
  // The row images at `scale`, set on `list` and measured there.
  void MakeRowImages(HWND list, DpiScale scale);
  void PaintBackground(ControlId list, HDC dc, const RECT& area);
  void SelectRowByUser(ControlId list, int row);
  // A row with marked letters in its comment, drawn here: the list view has one font a row.
  void DrawMarkedRow(ControlId list, HWND window, HDC dc, int row, COLORREF color);

  HINSTANCE instance_;
  const Widgets& tree_;
  ControlWindows& windows_;
  FontCache& fonts_;
  TreeEvents& events_;
  std::vector<State> states_;
  UniqueImageList rowImages_;  // shared by every list
  int rowImagesDpi_ = 0;
  int rowHeight_ = 0;
  ListWheel wheel_;
};

}  // namespace quillo
