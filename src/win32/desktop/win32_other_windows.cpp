// Other programs' windows as the program looks at them to place itself and to find the chat:
// the window in front, its class, title and rectangle, the pointer and the monitors.
#include "win32/desktop/win32_other_windows.h"

#include <algorithm>

#include "win32/base/wide_text.h"
#include "win32/desktop/win32_program_window.h"

namespace quillo {
namespace {

// The class name buffer the system compares with: 50 bytes including the terminator.
constexpr std::size_t kClassNameBytes = 49;

HWND AsHwnd(WindowRef window) { return reinterpret_cast<HWND>(window); }

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM listData) {
  auto* monitors = reinterpret_cast<std::vector<Rect>*>(listData);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!GetMonitorInfoW(monitor, &info)) return TRUE;
  const RECT& area = info.rcMonitor;
  const Rect screen{area.left, area.top, area.right - area.left, area.bottom - area.top};
  if (info.dwFlags & MONITORINFOF_PRIMARY) {
    monitors->insert(monitors->begin(), screen);
  } else {
    monitors->push_back(screen);
  }
  return TRUE;
}

}  // namespace

GbText ClassNameToGb(std::wstring_view className) {
  return CutToBytes(FromWide(className), kClassNameBytes);
}

WindowRef Win32OtherWindows::ForegroundWindow() {
  return reinterpret_cast<WindowRef>(GetForegroundWindow());
}

GbText Win32OtherWindows::WindowClassName(WindowRef window) {
  wchar_t name[256];
  const int length = GetClassNameW(AsHwnd(window), name, 256);
  return length > 0 ? ClassNameToGb(std::wstring_view(name, length)) : GbText();
}

GbText Win32OtherWindows::WindowTitle(WindowRef window) {
  const int length = GetWindowTextLengthW(AsHwnd(window));
  if (length <= 0) return {};
  std::wstring title(static_cast<std::size_t>(length) + 1, L'\0');
  const int read = GetWindowTextW(AsHwnd(window), title.data(), length + 1);
  title.resize(static_cast<std::size_t>(std::max(read, 0)));
  return FromWide(title);
}

Rect Win32OtherWindows::WindowRectangle(WindowRef window) {
  RECT rect{};
  if (!GetWindowRect(AsHwnd(window), &rect)) return {};
  return own_.Scale().ToUnits(
      Rect{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top});
}

ScreenPoint Win32OtherWindows::PointerPosition() {
  POINT at{};
  if (!GetCursorPos(&at)) return {-30000, -30000};
  return own_.Scale().ToUnits(ScreenPoint{at.x, at.y});
}

std::vector<Rect> Win32OtherWindows::Monitors() {
  std::vector<Rect> monitors;
  EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&monitors));
  if (monitors.empty()) monitors.push_back({0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
  // Every monitor at the scale of the one the window is on: exact for that one, and for the
  // others as far as docking and edge hiding need (their edges meet where the pixels meet).
  const DpiScale scale = own_.Scale();
  for (Rect& monitor : monitors) monitor = scale.ToUnits(monitor);
  return monitors;
}

std::optional<Rect> Win32OtherWindows::CaretPlace(WindowRef window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  const DWORD thread = GetWindowThreadProcessId(AsHwnd(window), nullptr);
  if (thread == 0 || !GetGUIThreadInfo(thread, &info) || info.hwndCaret == nullptr) return std::nullopt;
  // The caret is given in its window's client coordinates.
  RECT caret = info.rcCaret;
  MapWindowPoints(info.hwndCaret, nullptr, reinterpret_cast<POINT*>(&caret), 2);
  return own_.Scale().ToUnits(Rect{caret.left, caret.top, caret.right - caret.left, caret.bottom - caret.top});
}

Rect Win32OtherWindows::WorkAreaAt(ScreenPoint point) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  const DpiScale scale = own_.Scale();
  const ScreenPoint pixels = scale.ToPixels(point);
  if (!GetMonitorInfoW(MonitorFromPoint({pixels.x, pixels.y}, MONITOR_DEFAULTTONEAREST), &info)) {
    return Monitors().front();
  }
  const RECT& work = info.rcWork;
  return scale.ToUnits(Rect{work.left, work.top, work.right - work.left, work.bottom - work.top});
}

bool Win32OtherWindows::BringToFront(WindowRef window) {
  HWND target = AsHwnd(window);
  if (target == nullptr || !IsWindow(target)) return false;
  if (GetForegroundWindow() == target) return true;
  // Allowed while this program is in front or had the user's last input; the target's
  // thread gives the focus back to the control that had it.
  return SetForegroundWindow(target) != FALSE;
}

}  // namespace quillo
