// The clipboard as the desktop port offers it.
#include "win32/win32_desktop.h"

#include <string>

#include "win32/base/wide_text.h"

namespace quillo {
namespace {

// Another program may hold the clipboard for a moment; try a few times before giving up.
bool OpenClipboardBriefly(HWND owner) {
  for (int attempt = 0; attempt < 10; ++attempt) {
    if (OpenClipboard(owner)) return true;
    ::Sleep(5);
  }
  return false;
}

}  // namespace

GbText Win32Desktop::ClipboardText() {
  if (!OpenClipboardBriefly(nullptr)) return {};
  GbText text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
      const std::size_t limit = GlobalSize(data) / sizeof(wchar_t);
      text = FromWide(std::wstring(chars, wcsnlen(chars, limit)));
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

}  // namespace quillo
