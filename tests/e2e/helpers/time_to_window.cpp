// Measures how long a program takes from its start to its first visible top-level window.
// Usage: time_to_window PROGRAM [ARGUMENTS]. Starts the program, watches every millisecond for
// a visible window of its process, prints the time in milliseconds and ends the program.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

struct Search {
  DWORD processId;
  bool found;
};

BOOL CALLBACK FindVisibleWindow(HWND window, LPARAM context) {
  auto* search = reinterpret_cast<Search*>(context);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == search->processId && IsWindowVisible(window)) {
    search->found = true;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  std::wstring commandLine = L"\"" + std::wstring(argv[1]) + L"\"";
  // This program's own window-system start (seconds under Wine at times) must not count.
  GetDesktopWindow();
  for (int i = 2; i < argc; ++i) commandLine += L" " + std::wstring(argv[i]);

  LARGE_INTEGER frequency, begin, now;
  QueryPerformanceFrequency(&frequency);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  QueryPerformanceCounter(&begin);
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    return 1;
  }
  Search search{process.dwProcessId, false};
  double elapsedMs = 0;
  while (elapsedMs < 30000) {
    EnumWindows(FindVisibleWindow, reinterpret_cast<LPARAM>(&search));
    QueryPerformanceCounter(&now);
    elapsedMs = 1000.0 * static_cast<double>(now.QuadPart - begin.QuadPart) /
                static_cast<double>(frequency.QuadPart);
    if (search.found) break;
    Sleep(1);
  }
  TerminateProcess(process.hProcess, 0);
  WaitForSingleObject(process.hProcess, 5000);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  if (!search.found) return 1;
  std::printf("%.1f\n", elapsedMs);
  return 0;
}
