// Types its argument into the window that has the keyboard focus, one character at a time, as
// a keyboard with an input method does (each UTF-16 unit as a Unicode key press). Unlike
// xdotool it needs no remapping of the X keyboard, which drops characters on a busy machine.
//
//   type_text.exe TEXT
#include <windows.h>

#include <string>

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) return 2;
  const std::wstring text = argv[1];
  for (wchar_t unit : text) {
    INPUT keys[2] = {};
    for (INPUT& key : keys) {
      key.type = INPUT_KEYBOARD;
      key.ki.wScan = unit;
      key.ki.dwFlags = KEYEVENTF_UNICODE;
    }
    keys[1].ki.dwFlags |= KEYEVENTF_KEYUP;
    if (SendInput(2, keys, sizeof(INPUT)) != 2) return 1;
    Sleep(20);
  }
  return 0;
}
