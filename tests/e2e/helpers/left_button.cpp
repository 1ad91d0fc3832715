// Makes the left button's messages at the pointer the way a mouse with swapped buttons does: the
// program hears its left button go down and up while the physical left button stays up. (Wine
// does not swap the buttons' messages itself.)
// Usage: left_button down | up. "down" goes to the window under the pointer; "up" to the
// window that holds that window's thread's capture, else to the window under the pointer.
// Exit code 1 when there is no window to send to.
#include <windows.h>

#include <string>

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) return 2;
  const bool down = std::wstring(argv[1]) == L"down";
  POINT at{};
  if (!GetCursorPos(&at)) return 1;
  HWND target = WindowFromPoint(at);
  if (target == nullptr) return 1;
  GUITHREADINFO thread{};
  thread.cbSize = sizeof thread;
  if (!down && GetGUIThreadInfo(GetWindowThreadProcessId(target, nullptr), &thread) &&
      thread.hwndCapture != nullptr) {
    target = thread.hwndCapture;
  }
  ScreenToClient(target, &at);
  const LPARAM place = MAKELPARAM(at.x, at.y);
  const BOOL posted = down ? PostMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, place)
                           : PostMessageW(target, WM_LBUTTONUP, 0, place);
  return posted ? 0 : 1;
}
