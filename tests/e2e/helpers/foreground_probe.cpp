// Stands in for the program the user types in: a window with an edit control that takes the
// foreground and the focus, then watches whether it keeps both.
// Usage: foreground_probe RESULT-FILE SECONDS. Writes "kept=1" to RESULT-FILE when the window
// stayed in the foreground with the focus in its edit for the whole time, "kept=0" otherwise.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cwchar>

namespace {

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int) {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (argv == nullptr || argc != 3) return 2;
  const wchar_t* resultFile = argv[1];
  const DWORD seconds = static_cast<DWORD>(_wtoi(argv[2]));

  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  windowClass.lpszClassName = L"ForegroundProbe";
  RegisterClassExW(&windowClass);
  HWND window = CreateWindowExW(0, L"ForegroundProbe", L"Foreground probe", WS_OVERLAPPEDWINDOW,
                                20, 20, 400, 200, nullptr, nullptr, instance, nullptr);
  HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 360, 24,
                              window, nullptr, instance, nullptr);
  ShowWindow(window, SW_SHOW);
  SetForegroundWindow(window);
  SetFocus(edit);

  bool kept = true;
  const ULONGLONG start = GetTickCount64();
  const ULONGLONG watchFrom = start + 1000;  // time to settle before watching
  while (GetTickCount64() - start < seconds * 1000ULL) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    if (GetTickCount64() >= watchFrom && (GetForegroundWindow() != window || GetFocus() != edit)) {
      kept = false;
    }
    Sleep(10);
  }
  if (FILE* out = _wfopen(resultFile, L"w")) {
    std::fprintf(out, "kept=%d\n", kept ? 1 : 0);
    std::fclose(out);
  }
  DestroyWindow(window);
  return 0;
}
