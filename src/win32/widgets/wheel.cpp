#include "win32/widgets/wheel.h"

namespace quillo {
namespace {

// Not in every SDK's headers; Windows 10 answers it.
constexpr UINT kGetMouseWheelRouting = 0x201C;  // SPI_GETMOUSEWHEELROUTING
constexpr DWORD kWheelRoutingFocus = 0;         // MOUSEWHEEL_ROUTING_FOCUS

bool IsOrContains(HWND outer, HWND inner) {
  return inner != nullptr && (inner == outer || IsChild(outer, inner));
}

}  // namespace

void ListWheel::WatchOver(HWND list) {
  list_ = list;
  if (hook_) return;
  DWORD routing = 0;
  // Where the system hands the wheel to the window under the pointer (or cannot say) it
  // reaches the list by itself.
  if (!SystemParametersInfoW(kGetMouseWheelRouting, 0, &routing, 0) ||
      routing != kWheelRoutingFocus) {
    return;
  }
  // On the hook's thread, which must never wait for this one: it reads only the list, and asks
  // the system (WindowFromPoint hit-tests only the calling thread's windows by message).
  hook_ = std::make_unique<MouseHookThread>([this](WPARAM message, const MSLLHOOKSTRUCT& event) {
    const HWND over = list_;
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

void ListWheel::StopWatching() {
  list_ = nullptr;
  hook_.reset();
}

}  // namespace quillo
