// Other programs' windows and processes, the pointer and the monitors: what the program looks
// at to place itself and to find the chat it delivers into.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/ports/geometry.h"
#include "core/text/text.h"

namespace quillo {

// A running process and the one that started it (0 when that is not known).
struct ProcessLink {
  std::uint32_t process = 0;
  std::uint32_t parent = 0;
};

class OtherWindows {
 public:
  virtual ~OtherWindows() = default;

  // 0 when no window is in front (the lock screen or another secure desktop is shown).
  virtual WindowRef ForegroundWindow() = 0;
  virtual GbText WindowClassName(WindowRef window) = 0;
  // The window's title; empty when it has none or it cannot be read.
  virtual GbText WindowTitle(WindowRef window) = 0;
  // The image file name, without its folder, of the program the window shows ("QQ.exe"): for
  // a Store app's frame, the app's; empty when the process is not found.
  virtual GbText WindowProgramName(WindowRef window) = 0;
  // The window's outer rectangle in screen coordinates.
  virtual Rect WindowRectangle(WindowRef window) = 0;
  // The processes that run the window's program: the window's own process, then, for a
  // frame the system draws around a Store app, the app's process. Empty without a window.
  virtual std::vector<std::uint32_t> WindowProcesses(WindowRef window) = 0;
  // Every running process with the process that started it, as the system lists them.
  virtual std::vector<ProcessLink> RunningProcesses() = 0;
  // True when the window's process runs at a higher integrity level than this one (started "as
  // administrator" while this one is not): the system drops the keys sent to it.
  virtual bool RunsAboveOwnIntegrity(WindowRef window) = 0;

  virtual ScreenPoint PointerPosition() = 0;
  // Every monitor's area, the primary monitor first; never empty.
  virtual std::vector<Rect> Monitors() = 0;

  // The text caret of the thread that owns `window`, in screen coordinates; nothing when that
  // thread shows none.
  virtual std::optional<Rect> CaretPlace(WindowRef window) = 0;
  // The work area (the monitor without the task bar) of the monitor nearest to `point`.
  virtual Rect WorkAreaAt(ScreenPoint point) = 0;
  // Brings `window` in front with the keyboard focus it had; false when the system refused or
  // the window is gone. Another program's window may come in front a moment after true.
  virtual bool BringToFront(WindowRef window) = 0;
};

}  // namespace quillo
