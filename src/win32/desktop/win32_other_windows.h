// Other programs' windows and processes, the pointer and the monitors on Win32.
#pragma once

#include <windows.h>

#include <optional>
#include <string_view>

#include "core/ports/other_windows.h"

namespace quillo {

class Win32ProgramWindow;

// A window class name as the system compares it: GB18030, at most 49 bytes (a 50-byte buffer
// with its terminator), cut on a character boundary.
GbText ClassNameToGb(std::wstring_view className);

// Whether a program at integrity level `theirs` runs above one at `own` (SECURITY_MANDATORY_*_RID
// values), so that the system would drop the keys sent to it. A level that could not be read
// counts as above: a refused delivery is told to the user, dropped keys are not.
bool RunsAbove(std::optional<DWORD> theirs, std::optional<DWORD> own);

// Rectangles and points in the units of the program's own window (see Win32ProgramWindow).
class Win32OtherWindows final : public OtherWindows {
 public:
  explicit Win32OtherWindows(const Win32ProgramWindow& own) : own_(own) {}

  WindowRef ForegroundWindow() override;
  GbText WindowClassName(WindowRef window) override;
  GbText WindowTitle(WindowRef window) override;
  Rect WindowRectangle(WindowRef window) override;
  ScreenPoint PointerPosition() override;
  std::vector<Rect> Monitors() override;
  std::optional<Rect> CaretPlace(WindowRef window) override;
  Rect WorkAreaAt(ScreenPoint point) override;
  bool BringToFront(WindowRef window) override;
  // window_processes.cpp
  GbText WindowProgramName(WindowRef window) override;
  std::vector<std::uint32_t> WindowProcesses(WindowRef window) override;
  std::vector<ProcessLink> RunningProcesses() override;
  // integrity_level.cpp
  bool RunsAboveOwnIntegrity(WindowRef window) override;

 private:
  const Win32ProgramWindow& own_;
};

}  // namespace quillo
