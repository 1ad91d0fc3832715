// Moves and sizes a top-level window of another program, as a user dragging its edges would.
// Usage: place_window CLASS LEFT TOP WIDTH HEIGHT. Exit code 1 when no window has the class.
#include <windows.h>

#include <cwchar>

int wmain(int argc, wchar_t** argv) {
  if (argc != 6) return 2;
  HWND window = FindWindowW(argv[1], nullptr);
  if (window == nullptr) return 1;
  const int left = std::wcstol(argv[2], nullptr, 10);
  const int top = std::wcstol(argv[3], nullptr, 10);
  const int width = std::wcstol(argv[4], nullptr, 10);
  const int height = std::wcstol(argv[5], nullptr, 10);
  return SetWindowPos(window, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE) ? 0 : 1;
}
