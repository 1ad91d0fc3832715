// Where one of Quillo's visible controls is on the screen, for journeys that click it.
// Usage: control_place TEXT | control_place class:CLASS | control_place window
// Prints "X Y WIDTH HEIGHT" (the centre and the size) of the first visible control whose text
// is TEXT, or whose window class is CLASS; status 1 when there is none. For "window": the main
// window's "LEFT TOP WIDTH HEIGHT" as the system has it, shown or not, on screen or not.
#include <windows.h>

#include <cstdio>
#include <string>

#include "panel_windows.h"

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  HWND panel = FindWindowW(L"Quillo.MainWindow", nullptr);
  if (panel == nullptr) return 1;
  if (std::wstring(argv[1]) == L"window") {
    RECT place{};
    GetWindowRect(panel, &place);
    std::printf("%ld %ld %ld %ld\n", place.left, place.top, place.right - place.left,
                place.bottom - place.top);
    return 0;
  }
  for (HWND child : probe::VisibleDescendants(panel)) {
    const std::wstring wanted = argv[1];
    if (wanted.rfind(L"class:", 0) == 0) {
      wchar_t name[64] = L"";
      GetClassNameW(child, name, 64);
      if (wanted.substr(6) != name) continue;
    } else if (probe::WindowText(child) != wanted) {
      continue;
    }
    RECT place{};
    GetWindowRect(child, &place);
    std::printf("%ld %ld %ld %ld\n", (place.left + place.right) / 2, (place.top + place.bottom) / 2,
                place.right - place.left, place.bottom - place.top);
    return 0;
  }
  return 1;
}
