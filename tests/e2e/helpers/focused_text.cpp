// What a real program in front received: prints the text of the control that has the keyboard
// focus in the foreground window (an EDIT or a RichEdit box), as UTF-8 with line breaks as
// "\n", then the foreground window's title on a second line.
#include <windows.h>

#include <cstdio>
#include <string>

#include "utf8_output.h"

int wmain() {
  HWND front = GetForegroundWindow();
  GUITHREADINFO thread{};
  thread.cbSize = sizeof thread;
  if (front == nullptr || !GetGUIThreadInfo(GetWindowThreadProcessId(front, nullptr), &thread) ||
      thread.hwndFocus == nullptr) {
    return 1;
  }
  const LRESULT length = SendMessageW(thread.hwndFocus, WM_GETTEXTLENGTH, 0, 0);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      SendMessageW(thread.hwndFocus, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
  std::wstring lines;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') continue;
    lines += text[i] == L'\r' || text[i] == L'\n' ? std::wstring(L"\\n") : std::wstring(1, text[i]);
  }
  wchar_t title[256] = {};
  GetWindowTextW(front, title, 256);
  std::printf("%s\n%s\n", Utf8(lines).c_str(), Utf8(title).c_str());
  return 0;
}
