// The wheel over a phrase list. With "scroll inactive windows when I hover over them" off, the
// system sends wheel turns to the focused window of the program in front (the chat, or one of
// our edits), so a list, which never takes the focus, would never scroll; and the layout cuts
// its scroll bars off. While the pointer is over a list and the system routes the wheel by
// focus, a low-level mouse hook hands the turns over that list to it.
#include "win32/widgets/win32_widgets.h"

namespace quillo {
namespace {

// Not in every SDK's headers; Windows 10 answers it.
constexpr UINT kGetMouseWheelRouting = 0x201C;  // SPI_GETMOUSEWHEELROUTING
constexpr DWORD kWheelRoutingFocus = 0;         // MOUSEWHEEL_ROUTING_FOCUS

bool IsOrContains(HWND outer, HWND inner) {
  return inner != nullptr && (inner == outer || IsChild(outer, inner));
}

}  // namespace

void Win32Widgets::WatchWheelOver(HWND list) {
  wheelList_ = list;
  if (wheelHook_) return;
  DWORD routing = 0;
  // Where the system hands the wheel to the window under the pointer (or cannot say) it
  // reaches the list by itself.
  if (!SystemParametersInfoW(kGetMouseWheelRouting, 0, &routing, 0) ||
      routing != kWheelRoutingFocus) {
    return;
  }
  // On the hook's thread, which must never wait for this one: it reads only the list, and asks
  // the system (WindowFromPoint hit-tests only the calling thread's windows by message).
  wheelHook_ = std::make_unique<MouseHookThread>([this](WPARAM message,
                                                       const MSLLHOOKSTRUCT& event) {
    const HWND over = wheelList_;
    POINT at{};
    // The event's point is in physical pixels whatever this program's DPI awareness; the
    // cursor position is in the coordinates that WindowFromPoint and the list take.
    if (message != WM_MOUSEWHEEL || over == nullptr || !GetCursorPos(&at) ||
        !IsOrContains(over, WindowFromPoint(at))) {
      return false;
    }
    const auto delta = static_cast<short>(HIWORD(event.mouseData));
    PostMessageW(over, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)),
                 MAKELPARAM(at.x, at.y));
    return true;  // not to the chat as well
  });
}

void Win32Widgets::StopWatchingWheel() {
  wheelList_ = nullptr;
  wheelHook_.reset();
}

}  // namespace quillo
