// The desktop port's operations for data maintenance: the local clock, the folder dialog and
// the question box.
#include <shlobj.h>

#include "win32/base/system_error.h"
#include "win32/base/wide_text.h"
#include "win32/desktop/win32_desktop.h"

namespace quillo {

LocalDateTime Win32Desktop::LocalNow() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  // Milliseconds and the weekday are dropped.
  return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
}

bool Win32Desktop::Uses24HourClock() {
  wchar_t value[4] = {};
  // LOCALE_ITIME holds "1" for a 24-hour clock and "0" for 12-hour; a failed lookup counts as
  // 24-hour.
  if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_ITIME, value, 4) == 0) return true;
  return value[0] == L'1';
}

std::optional<GbText> Win32Desktop::ChooseFolder(const GbText& title) {
  const std::wstring caption = ToWide(title);
  BROWSEINFOW browse{};
  browse.hwndOwner = ownWindow_;
  browse.lpszTitle = caption.c_str();
  browse.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE | BIF_EDITBOX;
  PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&browse);
  // Null when the user cancels the dialog.
  if (chosen == nullptr) return std::nullopt;
  // 32768 wide characters covers the longest extended-length path.
  std::wstring path(32768, L'\0');
  const bool named = SHGetPathFromIDListEx(chosen, path.data(), static_cast<DWORD>(path.size()), GPFIDL_DEFAULT);
  // Freed before the result is checked, so the list is freed on both paths.
  CoTaskMemFree(chosen);
  if (!named) {
    LogLastError("取得所选文件夹的路径");
    return std::nullopt;
  }
  path.resize(wcsnlen(path.c_str(), path.size()));
  return FromWide(path);
}

Answer Win32Desktop::AskYesNoCancel(const GbText& title, const GbText& text) {
  const int answer = MessageBoxW(ownWindow_, ToWide(text).c_str(), ToWide(title).c_str(),
                                 MB_YESNOCANCEL | MB_ICONQUESTION | MB_TASKMODAL);
  if (answer == IDYES) return Answer::kYes;
  if (answer == IDNO) return Answer::kNo;
  // Cancel also covers closing the box and a failed call, which returns 0.
  return Answer::kCancel;
}

}  // namespace quillo
