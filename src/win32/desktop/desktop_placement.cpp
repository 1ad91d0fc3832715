// The desktop operations of window placement: other windows' facts, the pointer, the monitors,
// and the sizing loop on the program's own window.
#include "win32/desktop/win32_desktop.h"

#include <algorithm>

#include "win32/base/wide_text.h"

namespace quillo {
namespace {

constexpr DWORD kSizingPollMs = 10;

HWND AsHwnd(WindowRef window) { return reinterpret_cast<HWND>(window); }

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM listData) {
  auto* monitors = reinterpret_cast<std::vector<ScreenArea>*>(listData);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!GetMonitorInfoW(monitor, &info)) return TRUE;
  const RECT& area = info.rcMonitor;
  const ScreenArea screen{area.left, area.top, area.right - area.left, area.bottom - area.top};
  if (info.dwFlags & MONITORINFOF_PRIMARY) {
    monitors->insert(monitors->begin(), screen);
  } else {
    monitors->push_back(screen);
  }
  return TRUE;
}

}  // namespace

GbText Win32Desktop::WindowTitle(WindowRef window) {
  const int length = GetWindowTextLengthW(AsHwnd(window));
  if (length <= 0) return {};
  std::wstring title(static_cast<std::size_t>(length) + 1, L'\0');
  const int read = GetWindowTextW(AsHwnd(window), title.data(), length + 1);
  title.resize(static_cast<std::size_t>(std::max(read, 0)));
  return FromWide(title);
}

WindowPlace Win32Desktop::WindowRectangle(WindowRef window) {
  RECT rect{};
  if (!GetWindowRect(AsHwnd(window), &rect)) return {};
  return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

ScreenPoint Win32Desktop::PointerPosition() {
  POINT at{};
  if (!GetCursorPos(&at)) return {-30000, -30000};
  return {at.x, at.y};
}

std::vector<ScreenArea> Win32Desktop::Monitors() {
  std::vector<ScreenArea> monitors;
  EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&monitors));
  if (monitors.empty()) monitors.push_back({0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
  return monitors;
}

// A sizing loop of its own rather than the system's (WM_SYSCOMMAND SC_SIZE), which under Wine
// stops following the pointer after its first move and may activate the window: the window
// follows the pointer until the left button comes up, the capture is lost or Esc is pressed.
// The left button is the one the messages call so (the physical right one for a left-handed
// user); the physical state is not read, and reads nothing while a program run as
// administrator is in front.
void Win32Desktop::SizeOwnWindowFromBottom(int minimumHeight) {
  POINT start{};
  RECT place{};
  if (!GetCursorPos(&start) || !GetWindowRect(ownWindow_, &place)) return;
  const int startHeight = place.bottom - place.top;
  int shownHeight = startHeight;
  const auto follow = [&] {
    POINT at{};
    if (!GetCursorPos(&at)) return;
    const int height = std::max(startHeight + static_cast<int>(at.y - start.y), minimumHeight);
    if (height == shownHeight) return;
    shownHeight = height;
    SetWindowPos(ownWindow_, nullptr, 0, 0, place.right - place.left, height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  };
  // With the capture, the window hears the button come up wherever it goes up. The pointer
  // runs ahead of the bottom edge it drags: it is read a few milliseconds apart.
  SetCapture(ownWindow_);
  bool running = GetCapture() == ownWindow_;
  while (running) {
    follow();
    MsgWaitForMultipleObjects(0, nullptr, FALSE, kSizingPollMs, QS_ALLINPUT);
    MSG message;
    while (running && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(message.wParam));
        running = false;
      } else if (message.message == WM_LBUTTONUP) {
        follow();  // where the button came up
        running = false;
      } else if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE) {
        running = false;
      } else if (message.message < WM_MOUSEFIRST || message.message > WM_MOUSELAST) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
      }
    }
    // WM_CAPTURECHANGED is sent, not queued: another window took the capture, or the system
    // took it away (a window came in front), and the button's release will not come here.
    running = running && GetCapture() == ownWindow_;
  }
  if (GetCapture() == ownWindow_) ReleaseCapture();
}

}  // namespace quillo
