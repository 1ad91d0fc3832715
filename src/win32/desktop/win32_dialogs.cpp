#include "win32/desktop/win32_dialogs.h"

#include <windows.h>
#include <commdlg.h>
#include <shlobj.h>

#include <algorithm>
#include <string>

#include "win32/base/system_error.h"
#include "win32/base/wide_text.h"
#include "win32/desktop/win32_program_window.h"

namespace quillo {

// "caption|pattern|caption|pattern" becomes the dialog's list of NUL-separated pairs.
namespace {

std::wstring DialogFilter(const GbText& filter) {
  std::wstring pairs = ToWide(filter);
  for (wchar_t& c : pairs) {
    if (c == L'|') c = L'\0';
  }
  pairs.push_back(L'\0');
  pairs.push_back(L'\0');
  return pairs;
}

// The dialog library is loaded when a dialog first opens: loading it with the program costs
// every start-up some 17 ms under Wine.
BOOL OpenFileDialog(OPENFILENAMEW* dialog) {
  using Function = BOOL(WINAPI*)(OPENFILENAMEW*);
  static const Function open = [] {
    HMODULE library = LoadLibraryW(L"comdlg32.dll");
    const auto found = library != nullptr
                           ? reinterpret_cast<Function>(reinterpret_cast<void*>(
                                 GetProcAddress(library, "GetOpenFileNameW")))
                           : nullptr;
    if (found == nullptr) LogLastError("载入打开文件对话框");
    return found;
  }();
  return open != nullptr && open(dialog);
}

}  // namespace

std::optional<GbText> Win32Dialogs::ChooseFileToOpen(const GbText& filter) {
  return ChooseFileToOpenFrom(filter, GbText());
}

std::optional<GbText> Win32Dialogs::ChooseFileToOpenFrom(const GbText& filter,
                                                        const GbText& initialPath) {
  const std::wstring filterPairs = DialogFilter(filter);
  std::wstring path(32768, L'\0');
  const std::wstring initial = ToWide(initialPath);
  path.replace(0, std::min(initial.size(), path.size() - 1), initial.substr(0, path.size() - 1));
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner_.Handle();
  dialog.lpstrFilter = filterPairs.c_str();
  dialog.lpstrFile = path.data();
  dialog.nMaxFile = static_cast<DWORD>(path.size());
  dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_EXPLORER | OFN_NOCHANGEDIR;
  if (!OpenFileDialog(&dialog)) return std::nullopt;
  path.resize(wcsnlen(path.c_str(), path.size()));
  return FromWide(path);
}

std::optional<GbText> Win32Dialogs::ChooseFolder(const GbText& title) {
  const std::wstring caption = ToWide(title);
  BROWSEINFOW browse{};
  browse.hwndOwner = owner_.Handle();
  browse.lpszTitle = caption.c_str();
  browse.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE | BIF_EDITBOX;
  PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&browse);
  if (chosen == nullptr) return std::nullopt;
  std::wstring path(32768, L'\0');
  const bool named = SHGetPathFromIDListEx(chosen, path.data(), static_cast<DWORD>(path.size()), GPFIDL_DEFAULT);
  CoTaskMemFree(chosen);
  if (!named) {
    LogLastError("取得所选文件夹的路径");
    return std::nullopt;
  }
  path.resize(wcsnlen(path.c_str(), path.size()));
  return FromWide(path);
}

Answer Win32Dialogs::AskYesNoCancel(const GbText& title, const GbText& text) {
  const int answer = MessageBoxW(owner_.Handle(), ToWide(text).c_str(), ToWide(title).c_str(),
                                 MB_YESNOCANCEL | MB_ICONQUESTION | MB_TASKMODAL);
  if (answer == IDYES) return Answer::kYes;
  if (answer == IDNO) return Answer::kNo;
  return Answer::kCancel;
}

}  // namespace quillo
