// Measures the search window of a running Quillo: from the hotkey to the window shown, and from
// a keystroke in the query to the result list redrawn with its new rows.
// Usage: search_timing ROUNDS. Each round presses Ctrl+Alt+F, types one letter, erases it and
// presses Esc. Prints one "name value" line per figure (milliseconds); status 1 when the window
// or a result list never came.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <vector>

#include "clock.h"

namespace {

void Report(const char* name, std::vector<double> values) {
  std::sort(values.begin(), values.end());
  std::printf("%s_median_ms %.1f\n%s_max_ms %.1f\n", name, values[values.size() / 2], name,
              values.back());
}

// The keys pressed in order, then released in reverse order.
void PressKeys(std::vector<WORD> keys) {
  std::vector<INPUT> inputs;
  for (const WORD key : keys) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    inputs.push_back(input);
  }
  for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = *key;
    input.ki.dwFlags = KEYEVENTF_KEYUP;
    inputs.push_back(input);
  }
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// Polls until `done` holds; false after 10 s.
template <typename Done>
bool WaitUntil(Done done) {
  const Clock clock;
  while (!done()) {
    if (clock.Ms() > 10000) return false;
    Sleep(0);
  }
  return true;
}

HWND SearchWindow() { return FindWindowW(nullptr, L"Quillo 查找"); }
bool Shown() {
  HWND window = SearchWindow();
  return window != nullptr && IsWindowVisible(window);
}
int Rows(HWND list) { return static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)); }

// A keystroke, then the list's row count as `wanted` says and the list painted.
template <typename Wanted>
bool TimeKeystroke(WORD key, HWND list, Wanted wanted, std::vector<double>& into) {
  const Clock clock;
  PressKeys({key});
  if (!WaitUntil([&] { return wanted(Rows(list)); })) return false;
  UpdateWindow(list);
  into.push_back(clock.Ms());
  return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) return 2;
  const int rounds = std::max(_wtoi(argv[1]), 1);
  // Letters that begin a reading of characters in every sample entry: each finds many.
  constexpr WORD kLetters[] = {'N', 'H', 'Z', 'D', 'Q'};
  std::vector<double> shown, typed, erased;
  for (int round = 0; round < rounds; ++round) {
    const Clock clock;
    PressKeys({VK_CONTROL, VK_MENU, 'F'});
    if (!WaitUntil(Shown)) return 1;
    shown.push_back(clock.Ms());
    Sleep(300);  // the query takes the keys
    HWND list = FindWindowExW(SearchWindow(), nullptr, WC_LISTVIEWW, nullptr);
    if (list == nullptr) return 1;
    const WORD letter = kLetters[round % std::size(kLetters)];
    if (!TimeKeystroke(letter, list, [](int rows) { return rows > 0; }, typed)) return 1;
    if (!TimeKeystroke(VK_BACK, list, [](int rows) { return rows == 0; }, erased)) return 1;
    PressKeys({VK_ESCAPE});
    if (!WaitUntil([] { return !Shown(); })) return 1;
    Sleep(200);
  }
  Report("hotkey_to_window", shown);
  Report("letter_to_list", typed);
  Report("erase_to_list", erased);
  return 0;
}
