// The program's own window and process: its place, look and life, and the single-instance
// marker.
#pragma once

#include <optional>

#include "core/ports/geometry.h"
#include "core/text/text.h"

namespace quillo {

class ProgramWindow {
 public:
  virtual ~ProgramWindow() = default;

  // Single instance: true when the named marker already exists (another instance runs, with
  // any rights); otherwise creates it for the life of the process, in the same step, so two
  // instances starting together never both find it missing.
  virtual bool InstanceMarkerExists(const GbText& name) = 0;
  // Creates the marker unless this process holds it already.
  virtual bool CreateInstanceMarker(const GbText& name) = 0;
  // Asks the instance holding the marker to bring its window forward (its window raises
  // `EventKind::kCalledForward`). Nothing happens when that instance cannot be reached.
  virtual void CallRunningInstanceForward(const GbText& name) = 0;

  virtual ScreenSize Screen() = 0;
  // The part of the primary monitor that windows may cover: the screen less the taskbar and
  // the bars docked at its edges. The window opens there.
  virtual Rect WorkArea() = 0;
  virtual WindowRef OwnWindow() = 0;
  // True for every window of this process: the main window and the dialogs it shows.
  virtual bool IsOwnProcessWindow(WindowRef window) = 0;
  virtual Rect OwnWindowPlace() = 0;
  virtual void PlaceOwnWindow(const Rect& place) = 0;
  virtual void ShowOwnWindow(bool visible) = 0;
  // Puts the window above every other window again (always-on-top), without activating it.
  virtual void KeepOwnWindowOnTop() = 0;
  // Whether a click on the window gives it the keyboard focus.
  virtual bool OwnWindowTakesFocus() = 0;
  virtual void SetOwnWindowTakesFocus(bool takesFocus) = 0;
  // The window's opacity, 0-255 (see-through over what lies beneath); nothing: drawn opaque
  // without blending.
  virtual void SetOwnWindowAlpha(std::optional<int> alpha) = 0;
  // The user drags the window's bottom edge until the left button comes up; the window's
  // height follows the pointer but never goes below `minimumHeight`. Returns when done.
  virtual void SizeOwnWindowFromBottom(int minimumHeight) = 0;
  // Destroys the window, which raises its destroyed event.
  virtual void DestroyOwnWindow() = 0;
  // Ends the process once the current event is handled. Promises still on the clipboard are
  // made data first, so other programs can read them once this one has ended.
  virtual void EndProcess(int exitCode) = 0;
};

}  // namespace quillo
