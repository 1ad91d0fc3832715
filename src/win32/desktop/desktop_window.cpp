// The program's own window, beyond what the desktop port's main file does with it.
#include "win32/desktop/win32_desktop.h"

namespace quillo {

void Win32Desktop::KeepOwnWindowOnTop() {
  SetWindowPos(ownWindow_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

}  // namespace quillo
