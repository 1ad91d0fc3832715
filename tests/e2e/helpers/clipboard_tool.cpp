// The user's clipboard for the journeys. Usage:
//   clipboard_tool set TEXT   puts TEXT as Unicode text and a small "HTML Format" beside it
//   clipboard_tool get        prints the Unicode text (UTF-8), then "html" when "HTML Format" is there
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

#include "utf8_output.h"

namespace {

bool OpenClipboardSoon() {
  for (int attempt = 0; attempt < 50; ++attempt) {
    if (OpenClipboard(nullptr)) return true;
    Sleep(20);
  }
  return false;
}

HGLOBAL Copy(const void* bytes, std::size_t size) {
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
  if (memory == nullptr) return nullptr;
  std::memcpy(GlobalLock(memory), bytes, size);
  GlobalUnlock(memory);
  return memory;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const UINT html = RegisterClipboardFormatW(L"HTML Format");
  if (argc == 3 && std::wcscmp(argv[1], L"set") == 0) {
    if (!OpenClipboardSoon()) return 1;
    EmptyClipboard();
    const std::wstring text = argv[2];
    SetClipboardData(CF_UNICODETEXT, Copy(text.c_str(), (text.size() + 1) * sizeof(wchar_t)));
    const char fragment[] = "Version:0.9\r\n<b>mine</b>";
    SetClipboardData(html, Copy(fragment, sizeof fragment));
    CloseClipboard();
    return 0;
  }
  if (argc == 2 && std::wcscmp(argv[1], L"get") == 0) {
    if (!OpenClipboardSoon()) return 1;
    std::wstring text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
      text = static_cast<const wchar_t*>(GlobalLock(data));
      GlobalUnlock(data);
    }
    const bool hasHtml = IsClipboardFormatAvailable(html) != 0;
    CloseClipboard();
    std::printf("%s\n%s\n", Utf8(text).c_str(), hasHtml ? "html" : "no html");
    return 0;
  }
  return 2;
}
