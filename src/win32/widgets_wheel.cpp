// The wheel over a phrase list. With "scroll inactive windows when I hover over them" off, the
// system sends wheel turns to the focused window of the program in front (the chat, or one of
// our edits), so a list, which never takes the focus, would never scroll; and the layout cuts
// its scroll bars off. While the pointer is over a list and the system routes the wheel by
// focus, a low-level mouse hook hands the turns over that list to it.
#include "win32/widgets_win32.h"

#include <utility>

#include "win32/base/system_error.h"

namespace quillo {
namespace {

// Not in every SDK's headers; Windows 10 answers it.
constexpr UINT kGetMouseWheelRouting = 0x201C;  // SPI_GETMOUSEWHEELROUTING
constexpr DWORD kWheelRoutingFocus = 0;         // MOUSEWHEEL_ROUTING_FOCUS

HHOOK wheelHook = nullptr;
HWND wheelList = nullptr;  // the list under the pointer while the hook is set

bool IsOrContains(HWND outer, HWND inner) {
  return inner != nullptr && (inner == outer || IsChild(outer, inner));
}

LRESULT CALLBACK WheelHookProc(int code, WPARAM message, LPARAM lParam) {
  if (code == HC_ACTION && message == WM_MOUSEWHEEL && wheelList != nullptr) {
    const auto* event = reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam);
    if (IsOrContains(wheelList, WindowFromPoint(event->pt))) {
      const auto delta = static_cast<short>(HIWORD(event->mouseData));
      PostMessageW(wheelList, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)),
                   MAKELPARAM(event->pt.x, event->pt.y));
      return 1;  // not to the chat as well
    }
  }
  return CallNextHookEx(nullptr, code, message, lParam);
}

}  // namespace

void Win32Widgets::WatchWheelOver(HWND list) {
  wheelList = list;
  if (wheelHook != nullptr) return;
  DWORD routing = 0;
  // Where the system hands the wheel to the window under the pointer (or cannot say) it
  // reaches the list by itself.
  if (!SystemParametersInfoW(kGetMouseWheelRouting, 0, &routing, 0) ||
      routing != kWheelRoutingFocus) {
    return;
  }
  wheelHook = SetWindowsHookExW(WH_MOUSE_LL, WheelHookProc, instance_, 0);
  if (wheelHook == nullptr) LogLastError("监视鼠标滚轮");
}

void Win32Widgets::StopWatchingWheel() {
  wheelList = nullptr;
  if (wheelHook != nullptr) UnhookWindowsHookEx(std::exchange(wheelHook, nullptr));
}

}  // namespace quillo
