// Measures Quillo with a large group: start to window, start to the full list shown, paging
// through the list, and the hover tip following the pointer.
// Usage: list_timing PROGRAM ROWS. Prints one "name value" line per figure (milliseconds) and
// ends the program. Status 1 when the list never reached ROWS rows or a tip never came.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "clock.h"
#include "panel_windows.h"

namespace {

double Median(std::vector<double> values) {
  if (values.empty()) return -1;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void Report(const char* name, double ms) { std::printf("%s %.1f\n", name, ms); }

// Pages down through the list, each page painted before the next: median and slowest page.
void MeasurePaging(HWND list) {
  std::vector<double> pages;
  for (int page = 0; page < 60; ++page) {
    const Clock clock;
    SendMessageW(list, WM_VSCROLL, SB_PAGEDOWN, 0);
    UpdateWindow(list);
    pages.push_back(clock.Ms());
  }
  Report("page_down_median_ms", Median(pages));
  Report("page_down_max_ms", *std::max_element(pages.begin(), pages.end()));
  const Clock clock;
  const int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  SendMessageW(list, LVM_ENSUREVISIBLE, count - 1, FALSE);
  UpdateWindow(list);
  Report("jump_to_last_row_ms", clock.Ms());
  SendMessageW(list, LVM_ENSUREVISIBLE, 0, FALSE);
  UpdateWindow(list);
}

// As the mouse does (a bare cursor warp raises no mouse-move under Wine).
void MovePointer(int x, int y) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dx = MulDiv(x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
  input.mi.dy = MulDiv(y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
  input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  SendInput(1, &input, sizeof input);
}

// Moves the pointer from row to row and waits for the tip to show the new row's text.
bool MeasureHover(HWND list) {
  HWND balloon = FindWindowW(L"Quillo.Balloon", nullptr);
  RECT place{};
  GetWindowRect(list, &place);
  std::vector<double> latencies;
  std::wstring shown;
  for (int move = 0; move < 16; ++move) {
    const int row = 1 + move * 3 % 10;  // never the row before
    const Clock clock;
    MovePointer(place.left + 100, place.top + row * 27 + 13);
    for (;;) {
      balloon = balloon != nullptr ? balloon : FindWindowW(L"Quillo.Balloon", nullptr);
      if (balloon != nullptr && IsWindowVisible(balloon)) {
        const std::wstring text = probe::WindowText(balloon);
        if (!text.empty() && text != shown) {
          shown = text;
          break;
        }
      }
      if (clock.Ms() > 3000) return false;
      Sleep(0);
    }
    latencies.push_back(clock.Ms());
  }
  Report("hover_tip_median_ms", Median(latencies));
  Report("hover_tip_max_ms", *std::max_element(latencies.begin(), latencies.end()));
  return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) return 2;
  const int rows = _wtoi(argv[2]);
  std::wstring commandLine = L"\"" + std::wstring(argv[1]) + L"\"";
  // This program's own window-system start (seconds under Wine at times) must not count.
  GetDesktopWindow();
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  const Clock sinceStart;
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    return 1;
  }
  HWND panel = nullptr;
  HWND list = nullptr;
  bool filled = false;
  while (sinceStart.Ms() < 30000) {
    if (panel == nullptr) {
      panel = FindWindowW(L"Quillo.MainWindow", nullptr);
      if (panel != nullptr && IsWindowVisible(panel)) {
        Report("window_shown_ms", sinceStart.Ms());
      } else {
        panel = nullptr;
      }
    }
    if (panel != nullptr) list = probe::VisibleList(panel);
    if (list != nullptr && SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) >= rows) {
      filled = true;
      Report("list_filled_ms", sinceStart.Ms());
      break;
    }
    Sleep(1);
  }
  bool hovered = false;
  if (filled) {
    Sleep(1500);  // past the start-up timer's work
    MeasurePaging(list);
    hovered = MeasureHover(list);
  }
  TerminateProcess(process.hProcess, 0);
  WaitForSingleObject(process.hProcess, 5000);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return filled && hovered ? 0 : 1;
}
