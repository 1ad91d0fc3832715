// The windows of the tree's controls: one window per control id and back, the main window
// among them, and whether a control shows as windows show.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "core/backends/dpi_scale.h"
#include "ui/widgets.h"

namespace quillo {

// How a control's child window is made; its place, identifier and visibility come from the tree.
struct ChildWindowStyle {
  const wchar_t* windowClass = nullptr;
  std::wstring text = {};
  DWORD style = 0;  // beside WS_CHILD, WS_CLIPSIBLINGS and the visibility
  DWORD exStyle = 0;
  int height = 0;   // in units; 0: the control's own height
  void* createParam = nullptr;
};

class ControlWindows {
 public:
  ControlWindows(HINSTANCE instance, const Widgets& tree);

  // The id of the window control (kNoControl when the tree declares none), and its window.
  ControlId MainId() const { return main_; }
  HWND Main() const { return Get(main_); }
  // Null for a control without a window (yet), and for an id that names no control.
  HWND Get(ControlId id) const;
  void Set(ControlId id, HWND window);
  // The main window is gone, and its children with it.
  void ForgetAll();
  // kNoControl for a window that is no control's.
  ControlId IdOf(HWND window) const;
  // The control whose child window is being created with `childId` as its identifier.
  ControlId IdOfChildId(INT_PTR childId) const;

  // Between the tree's units and the windows' pixels, at the main window's DPI.
  DpiScale Scale() const;
  // The control's place in its parent, in pixels.
  Rect PixelPlace(ControlId id, int height = 0) const;

  // Makes `id`'s window under `parent` and records it; null (logged) when that failed.
  HWND CreateChild(ControlId id, HWND parent, const ChildWindowStyle& style);

  // Visible by its own flag and its tab page; hidden ancestors hide it as windows do.
  bool OwnVisible(ControlId id) const;
  // Brings the top-level window that holds `id` (the main window when none is given) in front,
  // so that the keys reach it; false when the system refused.
  bool BringForward(ControlId id = kNoControl) const;

 private:
  // Child window identifiers are control ids moved past the values dialogs reserve.
  static constexpr int kFirstChildId = 100;

  HINSTANCE instance_;
  const Widgets& tree_;
  std::vector<HWND> windows_;
  ControlId main_ = kNoControl;
};

}  // namespace quillo
