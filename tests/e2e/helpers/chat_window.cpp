// A window that plays a chat program's window for attach mode. Saved under the chat program's
// file name (QQ.exe, WeChat.exe), it shows one window with the given title, class and
// rectangle and takes the foreground; with MOVE_MS it moves itself to NEW_X NEW_Y that many
// milliseconds after the start. Each window paints itself in a colour of its own.
// Usage: chat_window TITLE CLASS X Y WIDTH HEIGHT [MOVE_MS NEW_X NEW_Y]
#include <windows.h>
#include <shellapi.h>

#include <string>

namespace {

constexpr UINT_PTR kMoveTimer = 1;
int newX = 0, newY = 0;

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_TIMER:
      KillTimer(window, kMoveTimer);
      SetWindowPos(window, nullptr, newX, newY, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
      return 0;
    case WM_ERASEBKGND: {
      RECT client{};
      GetClientRect(window, &client);
      HBRUSH brush = CreateSolidBrush(RGB(236, 236, 200));
      FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
      DeleteObject(brush);
      return 1;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  int argc = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (argc < 7) return 2;
  const std::wstring title = argv[1];
  const std::wstring className = argv[2];
  const int x = _wtoi(argv[3]), y = _wtoi(argv[4]), width = _wtoi(argv[5]), height = _wtoi(argv[6]);
  const int moveAfter = argc > 9 ? _wtoi(argv[7]) : 0;
  if (moveAfter > 0) {
    newX = _wtoi(argv[8]);
    newY = _wtoi(argv[9]);
  }
  LocalFree(argv);

  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = className.c_str();
  RegisterClassExW(&windowClass);
  HWND window = CreateWindowExW(0, className.c_str(), title.c_str(), WS_OVERLAPPEDWINDOW, x, y,
                                width, height, nullptr, nullptr, instance, nullptr);
  ShowWindow(window, SW_SHOWNORMAL);
  SetForegroundWindow(window);
  if (moveAfter > 0) SetTimer(window, kMoveTimer, static_cast<UINT>(moveAfter), nullptr);

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
