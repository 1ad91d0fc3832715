// Reads what Quillo's panel shows, from outside its process, for the journeys.
// Usage: panel_probe texts | rows | balloon | foreground | places | pictures | windows | sideways
//   texts       the text of every visible control of the panel, one per line
//   rows        "count N", then "row I TEXT" for each row the visible list shows
//   balloon     the hover tip's text when the tip is shown (status 1 when it is not)
//   foreground  the class name of the foreground window ("" when there is none)
//   places      "X Y WIDTH HEIGHT TEXT" of every visible control with a text, in the panel's
//               window coordinates
//   pictures    "left top width height" of every visible control without text, in the
//               panel's client coordinates (the emoticon pictures among them)
//   windows     "ALL VISIBLE": how many windows the panel holds, and how many of them show
//   sideways    "yes" when the visible list has a horizontal scroll bar, else "no"
// Output is UTF-8; line breaks inside a text are written as "\n".
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "panel_windows.h"

namespace {

void Print(const std::string& prefix, const std::wstring& text) {
  std::printf("%s%s\n", prefix.c_str(), Utf8(probe::OneLine(text)).c_str());
}

int PrintTexts(HWND panel) {
  for (HWND child : probe::VisibleDescendants(panel)) {
    const std::wstring text = probe::WindowText(child);
    if (!text.empty()) Print("", text);
  }
  return 0;
}

int PrintRows(HWND panel) {
  HWND list = probe::VisibleList(panel);
  if (list == nullptr) return 1;
  const int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  std::printf("count %d\n", count);
  const int top = static_cast<int>(SendMessageW(list, LVM_GETTOPINDEX, 0, 0));
  const int shown = static_cast<int>(SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0));
  probe::RemoteListReader reader(list);
  for (int row = top; row < count && row <= top + shown; ++row) {
    Print("row " + std::to_string(row) + " ", reader.ItemText(row, 0));
  }
  return 0;
}

int PrintSideways(HWND panel) {
  HWND list = probe::VisibleList(panel);
  if (list == nullptr) return 1;
  Print("", (GetWindowLongW(list, GWL_STYLE) & WS_HSCROLL) != 0 ? L"yes" : L"no");
  return 0;
}

int PrintPlaces(HWND panel) {
  RECT origin{};
  GetWindowRect(panel, &origin);
  for (HWND child : probe::VisibleDescendants(panel)) {
    const std::wstring text = probe::WindowText(child);
    RECT place{};
    if (text.empty() || !GetWindowRect(child, &place)) continue;
    Print(std::to_string(place.left - origin.left) + " " + std::to_string(place.top - origin.top) + " " +
              std::to_string(place.right - place.left) + " " + std::to_string(place.bottom - place.top) + " ",
          text);
  }
  return 0;
}

int PrintBalloon() {
  HWND balloon = FindWindowW(L"Quillo.Balloon", nullptr);
  if (balloon == nullptr || !IsWindowVisible(balloon)) return 1;
  Print("", probe::WindowText(balloon));
  return 0;
}

int PrintPictures(HWND panel) {
  for (HWND child : probe::VisibleDescendants(panel)) {
    if (!probe::WindowText(child).empty()) continue;
    RECT place{};
    GetWindowRect(child, &place);
    MapWindowPoints(nullptr, panel, reinterpret_cast<POINT*>(&place), 2);
    std::printf("%ld %ld %ld %ld\n", place.left, place.top, place.right - place.left, place.bottom - place.top);
  }
  return 0;
}

int PrintWindowCounts(HWND panel) {
  std::vector<HWND> all;
  EnumChildWindows(panel, [](HWND window, LPARAM into) {
    reinterpret_cast<std::vector<HWND>*>(into)->push_back(window);
    return TRUE;
  }, reinterpret_cast<LPARAM>(&all));
  std::printf("%zu %zu\n", all.size(), probe::VisibleDescendants(panel).size());
  return 0;
}

int PrintForeground() {
  wchar_t name[64] = L"";
  if (HWND foreground = GetForegroundWindow()) GetClassNameW(foreground, name, 64);
  Print("", name);
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) return 2;
  const std::wstring what = argv[1];
  if (what == L"balloon") return PrintBalloon();
  if (what == L"foreground") return PrintForeground();
  HWND panel = FindWindowW(L"Quillo.MainWindow", nullptr);
  if (panel == nullptr) return 1;
  if (what == L"texts") return PrintTexts(panel);
  if (what == L"rows") return PrintRows(panel);
  if (what == L"places") return PrintPlaces(panel);
  if (what == L"sideways") return PrintSideways(panel);
  if (what == L"pictures") return PrintPictures(panel);
  if (what == L"windows") return PrintWindowCounts(panel);
  return 2;
}
