// The program's own window and process on Win32: its place, look and life, and the
// single-instance marker.
#pragma once

#include <windows.h>

#include "core/backends/dpi_scale.h"
#include "core/ports/program_window.h"
#include "win32/base/unique_handle.h"

namespace quillo {

class Win32Clipboard;

// The one holder of the main window's handle; the keyboard's hotkeys and the dialogs ask it.
// Places and sizes cross this port, and the other windows', in 96-DPI units at the DPI of
// the monitor the window is on: converted from the system's pixels here, once, and back.
class Win32ProgramWindow final : public ProgramWindow {
 public:
  // `clipboard` is asked to make its promises data before the process ends.
  explicit Win32ProgramWindow(Win32Clipboard& clipboard) : clipboard_(clipboard) {}

  void SetHandle(HWND window) { window_ = window; }
  HWND Handle() const { return window_; }
  // Between the logic's units and the screen's pixels, at the window's DPI.
  DpiScale Scale() const;

  bool InstanceMarkerExists(const GbText& name) override;
  bool CreateInstanceMarker(const GbText& name) override;
  void CallRunningInstanceForward(const GbText& name) override;
  ScreenSize Screen() override;
  Rect WorkArea() override;
  WindowRef OwnWindow() override;
  bool IsOwnProcessWindow(WindowRef window) override;
  Rect OwnWindowPlace() override;
  void PlaceOwnWindow(const Rect& place) override;
  void ShowOwnWindow(bool visible) override;
  void KeepOwnWindowOnTop() override;
  bool OwnWindowTakesFocus() override;
  void SetOwnWindowTakesFocus(bool takesFocus) override;
  void SetOwnWindowAlpha(std::optional<int> alpha) override;
  // own_window_sizing.cpp
  void SizeOwnWindowFromBottom(int minimumHeight) override;
  void DestroyOwnWindow() override;
  void EndProcess(int exitCode) override;

 private:
  // Writes the main window's handle into the marker this process holds.
  void PublishWindowInMarker();
  // Sets or clears `bits` of the window's extended style, keeping the rest.
  void SetExStyleBits(DWORD bits, bool on);

  Win32Clipboard& clipboard_;
  HWND window_ = nullptr;
  UniqueHandle instanceMarker_;
};

}  // namespace quillo
