// The widgets port on Win32: every control of the tree as a real window, made when it first
// shows (the controls shown at start with the window, a page's when the page first shows), each
// later sibling on top of the earlier ones. Property changes of the tree
// are shown on the windows by the owner of the control's kind; the windows' input comes back as
// the tree's events.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <vector>

#include "ui/widgets.h"
#include "win32/graphics/picture_image.h"
#include "win32/widgets/balloon.h"
#include "win32/widgets/box.h"
#include "win32/widgets/button.h"
#include "win32/widgets/combo.h"
#include "win32/widgets/control_windows.h"
#include "win32/widgets/edit.h"
#include "win32/widgets/fonts.h"
#include "win32/widgets/list.h"
#include "win32/widgets/notification_area.h"
#include "win32/widgets/picture.h"
#include "win32/widgets/pointer.h"
#include "win32/widgets/scroll_bars.h"
#include "win32/widgets/surface.h"
#include "win32/widgets/surface_colors.h"
#include "win32/widgets/tooltips.h"
#include "win32/widgets/tree_events.h"
#include "win32/widgets/wheel.h"

namespace quillo {

class Win32Widgets final : public WidgetsBackend {
 public:
  // Creates the main window (hidden) and the windows of the controls shown at start; timers
  // declared with a period start now. `widgets` must outlive this object.
  Win32Widgets(HINSTANCE instance, Widgets& widgets);
  ~Win32Widgets() override;
  Win32Widgets(const Win32Widgets&) = delete;
  Win32Widgets& operator=(const Win32Widgets&) = delete;

  // Null when the window could not be created.
  HWND MainWindow() const;
  // Puts the window above the other always-on-top windows, without activating it; nothing to do
  // while it is in front.
  void KeepOnTop();
  // Runs `task` once the shown window has painted, with the tooltips and the tip's popup made
  // just before: what the window needs only after it shows.
  void RunAfterFirstPaint(std::function<void()> task);

  void Changed(ControlId id, Property property, int detail) override;
  int HitTestRow(ControlId list, int x, int y) override;

 private:
  // The main window's and the other top-level windows'.
  static LRESULT CALLBACK TopLevelWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK ControlWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK NativeSubclassProc(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam, UINT_PTR subclass, DWORD_PTR self);
  bool RegisterClasses();
  void CreateWindows();
  // Makes the tooltips and the tip's popup, then runs the task waiting for the first paint.
  void OnFirstPaintDone();
  HWND CreateControlWindow(ControlId id);
  // A top-level window beside the main one (the search window), which takes the keys.
  HWND CreateTopWindow(ControlId id);
  // Windows of controls hidden at start are made as they first show, so that the window
  // appears without waiting for pages nobody may open, and holds only what was on screen.
  bool ShownChain(ControlId id) const;
  void CreateLate(ControlId id);
  // Makes the windows not made yet of `id`, which shows, and of what shows inside it.
  void CreateShownUnder(ControlId id);
  LRESULT HandleMain(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void PaintSurface(ControlId id, HWND window);
  LRESULT HandleTop(ControlId id, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleControl(ControlId id, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleNative(ControlId id, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // Messages that controls send to their parent; true when `result` holds the answer.
  bool HandleFromChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  bool IsWindowKind(ControlId id) const;
  void ApplyCaption(ControlId id);
  void ApplyPlace(ControlId id);
  void ApplyVisible(ControlId id);
  void OnDpiChanged(const RECT& suggested);
  void ApplyPage(ControlId tabs);
  void ApplyPeriod(ControlId timer);
  void ApplyFocus(ControlId id);
  // A hidden control is neither under the pointer nor pressed.
  void ForgetPointer(ControlId id);
  // The scrolled panel that the wheel over `id` scrolls, or kNoControl.
  ControlId ScrolledPanelOf(ControlId id) const;
  void WatchWheelOver(ControlId id);

  Widgets& widgets_;
  HINSTANCE instance_;
  GdiplusSession gdiplus_;
  // Shared by the owners below, which are handed what they use.
  FontCache fonts_;
  ControlWindows windows_;
  TreeEvents events_;
  SurfaceColors colors_;
  // One owner per kind of control and per concern.
  Surfaces surfaces_;
  Buttons buttons_;
  PictureBoxes pictures_;
  Edits edits_;
  Combos combos_;
  Boxes boxes_;
  Lists lists_;
  Tooltips tooltips_;
  Pointer pointer_;
  ScrollBars scrollBars_;
  // Hands the wheel to a scrolled page under the pointer where the system routes it by focus.
  ListWheel pageWheel_;
  std::unique_ptr<Balloon> balloon_;
  std::unique_ptr<NotificationArea> tray_;
  // Controls hidden at start whose windows are not made yet: they are made once they show.
  std::vector<bool> deferred_;
  ControlId creatingTop_ = kNoControl;  // the top-level window being created
  std::function<void()> afterPaint_;
};

}  // namespace quillo
