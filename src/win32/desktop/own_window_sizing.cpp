// The user sizing the program's own window by its bottom edge.
#include <algorithm>

#include "win32/desktop/win32_program_window.h"

namespace quillo {
namespace {

constexpr DWORD kSizingPollMs = 10;

}  // namespace

// A sizing loop of its own rather than the system's (WM_SYSCOMMAND SC_SIZE), which under Wine
// stops following the pointer after its first move and may activate the window: the window
// follows the pointer until the left button comes up, the capture is lost or Esc is pressed.
// The left button is the one the messages call so (the physical right one for a left-handed
// user); the physical state is not read, and reads nothing while a program run as
// administrator is in front.
void Win32ProgramWindow::SizeOwnWindowFromBottom(int minimumHeight) {
  POINT start{};
  RECT place{};
  if (!GetCursorPos(&start) || !GetWindowRect(window_, &place)) return;
  const int startHeight = place.bottom - place.top;
  minimumHeight = Scale().ToPixels(minimumHeight);
  int shownHeight = startHeight;
  const auto follow = [&] {
    POINT at{};
    if (!GetCursorPos(&at)) return;
    const int height = std::max(startHeight + static_cast<int>(at.y - start.y), minimumHeight);
    if (height == shownHeight) return;
    shownHeight = height;
    SetWindowPos(window_, nullptr, 0, 0, place.right - place.left, height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  };
  // With the capture, the window hears the button come up wherever it goes up. The pointer
  // runs ahead of the bottom edge it drags: it is read a few milliseconds apart.
  SetCapture(window_);
  bool running = GetCapture() == window_;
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
    running = running && GetCapture() == window_;
  }
  if (GetCapture() == window_) ReleaseCapture();
}

}  // namespace quillo
