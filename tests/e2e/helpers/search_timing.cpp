// Measures the search window of a running Quillo: from the hotkey to the window shown, from a
// keystroke in the query to the result list redrawn with its new rows, and from Esc or Enter to
// the search over. This program is the window in front: a window of its own whose input box
// has the keys, so that the search opens beside its caret and Enter delivers into it.
// Usage: search_timing ROUNDS. Each round presses Ctrl+Alt+F, types one letter, erases it,
// types it again, and ends with Esc (even rounds) or Enter (odd rounds). Prints one
// "name value" line per figure (milliseconds); status 1 when a step never came.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <vector>

#include "clock.h"

namespace {

HWND input = nullptr;

LRESULT CALLBACK FrontProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Back in front, the input box has the keys again.
  if (message == WM_SETFOCUS) {
    SetFocus(input);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

HWND MakeFrontWindow() {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = FrontProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"QuilloSearchTimingFront";
  RegisterClassW(&windowClass);
  HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"search timing", WS_OVERLAPPEDWINDOW,
                                40, 60, 400, 240, nullptr, nullptr, windowClass.hInstance, nullptr);
  input = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_MULTILINE, 10, 10, 360, 180,
                          window, nullptr, windowClass.hInstance, nullptr);
  ShowWindow(window, SW_SHOW);
  SetForegroundWindow(window);
  SetFocus(input);
  return window;
}

void Report(const char* name, std::vector<double> values) {
  if (values.empty()) return;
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

// This program's own window takes its messages while it waits: its input box reads a paste.
void TakeMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// Polls until `done` holds; false after 10 s.
template <typename Done>
bool WaitUntil(Done done) {
  const Clock clock;
  while (!done()) {
    if (clock.Ms() > 10000) return false;
    TakeMessages();
    Sleep(0);
  }
  return true;
}

void Pause(int ms) {
  const Clock clock;
  WaitUntil([&] { return clock.Ms() >= ms; });
}

HWND SearchWindow() { return FindWindowW(nullptr, L"Quillo 查找"); }
bool Shown() {
  HWND window = SearchWindow();
  return window != nullptr && IsWindowVisible(window);
}
// Quillo's window thread handles messages again (it is not stuck inside a call).
bool QuilloAnswers() {
  DWORD_PTR result = 0;
  return SendMessageTimeoutW(SearchWindow(), WM_NULL, 0, 0, SMTO_NORMAL, 10000, &result) != 0;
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
  HWND front = MakeFrontWindow();
  Pause(500);
  // Letters that begin a reading of characters in every sample entry: each finds many.
  constexpr WORD kLetters[] = {'N', 'H', 'Z', 'D', 'Q'};
  std::vector<double> shown, typed, erased, escaped, entered, delivered;
  for (int round = 0; round < rounds; ++round) {
    if (GetForegroundWindow() != front) {
      std::printf("round %d: this program's window is not in front\n", round);
      return 1;
    }
    const Clock clock;
    PressKeys({VK_CONTROL, VK_MENU, 'F'});
    if (!WaitUntil(Shown)) return 1;
    shown.push_back(clock.Ms());
    Pause(300);  // the query takes the keys
    HWND list = FindWindowExW(SearchWindow(), nullptr, WC_LISTVIEWW, nullptr);
    if (list == nullptr) return 1;
    const WORD letter = kLetters[round % std::size(kLetters)];
    if (!TimeKeystroke(letter, list, [](int rows) { return rows > 0; }, typed)) return 1;
    if (!TimeKeystroke(VK_BACK, list, [](int rows) { return rows == 0; }, erased)) return 1;
    std::vector<double> unused;
    if (!TimeKeystroke(letter, list, [](int rows) { return rows > 0; }, unused)) return 1;
    const Clock ending;
    if (round % 2 == 0) {
      PressKeys({VK_ESCAPE});
      if (!WaitUntil([] { return !Shown() && QuilloAnswers(); })) return 1;
      escaped.push_back(ending.Ms());
    } else {
      PressKeys({VK_RETURN});
      if (!WaitUntil([&] { return !Shown() && GetForegroundWindow() == front; })) return 1;
      entered.push_back(ending.Ms());
      if (!WaitUntil([] { return GetWindowTextLengthW(input) > 0; })) return 1;
      delivered.push_back(ending.Ms());
      Pause(1000);  // the send key and the user's clipboard put back
      SetWindowTextW(input, L"");
    }
    Pause(200);
  }
  Report("hotkey_to_window", shown);
  Report("letter_to_list", typed);
  Report("erase_to_list", erased);
  Report("escape_to_closed", escaped);
  Report("enter_to_front_back", entered);
  Report("enter_to_pasted", delivered);
  return 0;
}
