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

// The extension of the filter's first pattern, "csv" for "[表格]|*.csv"; empty for "*.*".
std::wstring DefaultExtension(const GbText& filter) {
  const std::wstring pairs = ToWide(filter);
  const std::size_t pattern = pairs.find(L'|');
  if (pattern == std::wstring::npos || pairs.compare(pattern + 1, 2, L"*.") != 0) return {};
  const std::wstring extension = pairs.substr(pattern + 3, pairs.find_first_of(L"|;", pattern + 3) - pattern - 3);
  return extension.find(L'*') == std::wstring::npos ? extension : std::wstring();
}

using FileDialogFunction = BOOL(WINAPI*)(OPENFILENAMEW*);

// The dialog library is loaded when a dialog first opens: loading it with the program costs
// every start-up some 17 ms under Wine.
FileDialogFunction LoadFileDialog(const char* name) {
  HMODULE library = LoadLibraryW(L"comdlg32.dll");
  const auto found = library != nullptr
                         ? reinterpret_cast<FileDialogFunction>(reinterpret_cast<void*>(GetProcAddress(library, name)))
                         : nullptr;
  if (found == nullptr) LogLastError("载入文件对话框");
  return found;
}

BOOL OpenFileDialog(OPENFILENAMEW* dialog) {
  static const FileDialogFunction open = LoadFileDialog("GetOpenFileNameW");
  return open != nullptr && open(dialog);
}

BOOL SaveFileDialog(OPENFILENAMEW* dialog) {
  static const FileDialogFunction save = LoadFileDialog("GetSaveFileNameW");
  return save != nullptr && save(dialog);
}

std::optional<GbText> RunFileDialog(HWND owner, const GbText& filter, const GbText& initialPath, DWORD flags,
                                    BOOL (*show)(OPENFILENAMEW*)) {
  const std::wstring filterPairs = DialogFilter(filter);
  const std::wstring extension = DefaultExtension(filter);
  std::wstring path(32768, L'\0');
  const std::wstring initial = ToWide(initialPath);
  path.replace(0, std::min(initial.size(), path.size() - 1), initial.substr(0, path.size() - 1));
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filterPairs.c_str();
  dialog.lpstrFile = path.data();
  dialog.nMaxFile = static_cast<DWORD>(path.size());
  dialog.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
  dialog.Flags = flags | OFN_PATHMUSTEXIST | OFN_EXPLORER | OFN_NOCHANGEDIR;
  if (!show(&dialog)) return std::nullopt;
  path.resize(wcsnlen(path.c_str(), path.size()));
  return FromWide(path);
}

}  // namespace

std::optional<GbText> Win32Dialogs::ChooseFileToOpen(const GbText& filter) {
  return ChooseFileToOpenFrom(filter, GbText());
}

std::optional<GbText> Win32Dialogs::ChooseFileToOpenFrom(const GbText& filter,
                                                        const GbText& initialPath) {
  return RunFileDialog(owner_.Handle(), filter, initialPath, OFN_FILEMUSTEXIST, OpenFileDialog);
}

std::optional<GbText> Win32Dialogs::ChooseFileToSave(const GbText& filter, const GbText& initialPath) {
  return RunFileDialog(owner_.Handle(), filter, initialPath, OFN_OVERWRITEPROMPT, SaveFileDialog);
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

void Win32Dialogs::ShowWarning(const GbText& title, const GbText& text) {
  MessageBoxW(owner_.Handle(), ToWide(text).c_str(), ToWide(title).c_str(), MB_OK | MB_ICONWARNING | MB_TASKMODAL);
}

}  // namespace quillo
