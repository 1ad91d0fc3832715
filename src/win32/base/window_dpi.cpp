#include "win32/base/window_dpi.h"

namespace quillo {
namespace {

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);

// Looked up rather than linked: Windows 10 before version 1607 lacks it, and the program
// would not start there at all.
GetDpiForWindowFunction LoadGetDpiForWindow() {
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  return user32 != nullptr
             ? reinterpret_cast<GetDpiForWindowFunction>(
                   reinterpret_cast<void*>(GetProcAddress(user32, "GetDpiForWindow")))
             : nullptr;
}

int SystemDpi() {
  HDC screen = GetDC(nullptr);
  if (screen == nullptr) return kUnitDpi;
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : kUnitDpi;
}

}  // namespace

int WindowDpi(HWND window) {
  static const GetDpiForWindowFunction getDpiForWindow = LoadGetDpiForWindow();
  if (window != nullptr && getDpiForWindow != nullptr) {
    if (const UINT dpi = getDpiForWindow(window); dpi > 0) return static_cast<int>(dpi);
  }
  return SystemDpi();
}

}  // namespace quillo
