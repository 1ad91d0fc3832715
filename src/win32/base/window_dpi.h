// The DPI a window is shown at, which sets the scale between the logic's 96-DPI units and
// that window's pixels.
#pragma once

#include <windows.h>

#include "core/backends/dpi_scale.h"

namespace quillo {

// The window's DPI as the system has it (its monitor's, the program being per-monitor aware);
// without a window, or on a system without per-window DPI, the system's DPI.
int WindowDpi(HWND window);

inline DpiScale WindowScale(HWND window) { return DpiScale(WindowDpi(window)); }

}  // namespace quillo
