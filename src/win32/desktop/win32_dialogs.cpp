/*
 * Wraps the system's modal dialogs (open and save file choosers, a folder browser, yes/no/cancel
 * and warning message boxes, and a one-line text question), each owned by the window that `owner_`
 * hands out. The file dialogs share RunFileDialog. It turns the "caption|pattern" filter into the
 * dialog's pair list, fills a path buffer and calls a dialog function loaded on first use. The
 * text question builds its dialog template in memory, and TextQuestionProc writes the typed text
 * into a string whose address it receives at WM_INITDIALOG.
 */
#include "win32/desktop/win32_dialogs.h"

#include <windows.h>
#include <commdlg.h>
#include <shlobj.h>

#include <algorithm>
#include <string>
#include <vector>

#include "win32/base/system_error.h"
#include "win32/base/wide_text.h"
#include "win32/desktop/win32_program_window.h"

namespace quillo {

// "caption|pattern|caption|pattern" becomes the dialog's list of NUL-separated pairs.
namespace {

// Each '|' becomes a NUL, then two more NULs end the last pattern and close the list, so "A|*.a"
// becomes "A\0*.a\0\0".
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
  // No '|' at all, or a first pattern not starting with "*.", gives no default extension.
  if (pattern == std::wstring::npos || pairs.compare(pattern + 1, 2, L"*.") != 0) return {};
  // The extension runs to the next '|' or ';'. When neither follows, find_first_of gives npos and
  // substr clamps to the end, so "A|*.txt;*.log" gives "txt" and "A|*.md" gives "md".
  const std::wstring extension = pairs.substr(pattern + 3, pairs.find_first_of(L"|;", pattern + 3) - pattern - 3);
  return extension.find(L'*') == std::wstring::npos ? extension : std::wstring();
}

using FileDialogFunction = BOOL(WINAPI*)(OPENFILENAMEW*);

// The dialog library is loaded when a dialog first opens: loading it with the program costs
// every start-up some 17 ms under Wine.
FileDialogFunction LoadFileDialog(const char* name) {
  // The library is never freed here, so the returned function pointer stays valid for the life of
  // the process.
  HMODULE library = LoadLibraryW(L"comdlg32.dll");
  const auto found = library != nullptr
                         ? reinterpret_cast<FileDialogFunction>(reinterpret_cast<void*>(GetProcAddress(library, name)))
                         : nullptr;
  if (found == nullptr) LogLastError("载入文件对话框");
  return found;
}

BOOL OpenFileDialog(OPENFILENAMEW* dialog) {
  // A function-local static, so the lookup happens once. A failed load stays null and is not
  // retried, and every later call returns FALSE as if cancelled.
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
  // 32768 wide characters is the longest path the system accepts. The dialog writes the chosen
  // path into this same buffer.
  std::wstring path(32768, L'\0');
  const std::wstring initial = ToWide(initialPath);
  // At most 32767 characters of the initial path are copied, so the last character always stays
  // NUL as a terminator.
  path.replace(0, std::min(initial.size(), path.size() - 1), initial.substr(0, path.size() - 1));
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filterPairs.c_str();
  dialog.lpstrFile = path.data();
  dialog.nMaxFile = static_cast<DWORD>(path.size());
  // Leaving this null means the dialog appends no extension to a typed name.
  dialog.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
  // OFN_NOCHANGEDIR keeps the process's current directory from following the user's browsing.
  dialog.Flags = flags | OFN_PATHMUSTEXIST | OFN_EXPLORER | OFN_NOCHANGEDIR;
  // A cancel and a dialog failure both return FALSE, so both give nullopt.
  if (!show(&dialog)) return std::nullopt;
  // The buffer is cut at the first NUL, which ends the chosen path.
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
  // OFN_OVERWRITEPROMPT makes the dialog confirm before an existing file is picked.
  return RunFileDialog(owner_.Handle(), filter, initialPath, OFN_OVERWRITEPROMPT, SaveFileDialog);
}

std::optional<GbText> Win32Dialogs::ChooseFolder(const GbText& title) {
  const std::wstring caption = ToWide(title);
  BROWSEINFOW browse{};
  browse.hwndOwner = owner_.Handle();
  browse.lpszTitle = caption.c_str();
  browse.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE | BIF_EDITBOX;
  // A null result means the user cancelled.
  PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&browse);
  if (chosen == nullptr) return std::nullopt;
  std::wstring path(32768, L'\0');
  // This fails for chosen items that have no file-system path. The ID list is freed right after,
  // on both outcomes.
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
  // Any other result, including IDCANCEL and a failed box (0), counts as cancel.
  return Answer::kCancel;
}

namespace {

// A dialog template built in memory: the prompt, one edit line, OK and Cancel, in dialog units
// of the message font.
class TextQuestionTemplate {
 public:
  TextQuestionTemplate(const std::wstring& title, const std::wstring& prompt) {
    constexpr DWORD kStyle = DS_MODALFRAME | DS_CENTER | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    // DLGTEMPLATE header: style, no extended style, four items, and the box in dialog units.
    Add32(kStyle), Add32(0), Add16(4), AddBox(0, 0, 280, 78);
    Add16(0), Add16(0), AddText(title);  // no menu, the dialog class, the title
    // DS_SETFONT requires the point size and face name to follow the title.
    Add16(9), AddText(L"MS Shell Dlg");
    AddItem(WS_CHILD | WS_VISIBLE | SS_LEFT, 7, 7, 266, 18, -1, kStatic, prompt);
    AddItem(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 7, 28, 266, 14, kEditId, kEdit, L"");
    AddItem(WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 164, 54, 50, 16, IDOK, kButton, L"确定");
    AddItem(WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 222, 54, 50, 16, IDCANCEL, kButton, L"取消");
  }
  // The pointer is valid only while this object lives, and its words are never changed after
  // construction.
  const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

  static constexpr int kEditId = 100;

 private:
  // Ordinals of the predefined button, edit and static window classes.
  static constexpr WORD kButton = 0x0080, kEdit = 0x0081, kStatic = 0x0082;

  void Add16(WORD word) { words_.push_back(word); }
  void Add32(DWORD value) { Add16(LOWORD(value)), Add16(HIWORD(value)); }
  void AddBox(short x, short y, short cx, short cy) { Add16(x), Add16(y), Add16(cx), Add16(cy); }
  void AddText(const std::wstring& text) {
    words_.insert(words_.end(), text.begin(), text.end());
    Add16(0);
  }
  // DLGITEMTEMPLATE: style, extended style, box and a WORD id (so -1 becomes 0xFFFF). Then 0xFFFF
  // plus an atom names the class by ordinal, then the text, then a zero count of creation data.
  void AddItem(DWORD style, short x, short y, short cx, short cy, int id, WORD atom, const std::wstring& text) {
    // An odd count of WORDs means the next item would start off a DWORD boundary.
    if (words_.size() % 2 != 0) Add16(0);  // items start on a DWORD
    Add32(style), Add32(0), AddBox(x, y, cx, cy), Add16(static_cast<WORD>(id));
    Add16(0xFFFF), Add16(atom), AddText(text), Add16(0);
  }

  // WORD-sized, so the template is WORD-aligned as the dialog manager requires; DWORD alignment
  // of the items is kept by padding.
  std::vector<WORD> words_;
};

constexpr int kLongestAnswer = 1000;  // characters

INT_PTR CALLBACK TextQuestionProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    // lParam is the answer string's address given to DialogBoxIndirectParamW, kept for the IDOK
    // branch.
    SetWindowLongPtrW(dialog, DWLP_USER, lParam);
    SendDlgItemMessageW(dialog, TextQuestionTemplate::kEditId, EM_SETLIMITTEXT, kLongestAnswer, 0);
    SetFocus(GetDlgItem(dialog, TextQuestionTemplate::kEditId));
    // Returning FALSE stops the dialog manager from moving the focus to a control of its own
    // choice.
    return FALSE;  // the focus is set
  }
  if (message != WM_COMMAND) return FALSE;
  const int command = LOWORD(wParam);
  if (command == IDOK) {
    auto* text = reinterpret_cast<std::wstring*>(GetWindowLongPtrW(dialog, DWLP_USER));
    const HWND edit = GetDlgItem(dialog, TextQuestionTemplate::kEditId);
    // One extra character for the terminator GetWindowTextW writes. The string is then cut to the
    // count actually copied.
    text->assign(static_cast<std::size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
    text->resize(static_cast<std::size_t>(GetWindowTextW(edit, text->data(), static_cast<int>(text->size()))));
    EndDialog(dialog, IDOK);
    return TRUE;
  }
  if (command == IDCANCEL) {
    EndDialog(dialog, IDCANCEL);
    return TRUE;
  }
  return FALSE;
}

}  // namespace

std::optional<GbText> Win32Dialogs::AskForText(const GbText& title, const GbText& prompt) {
  // The dialog proc gets the answer's address; the edit takes at most kLongestAnswer
  // characters and the answer has room for them, so nothing in the proc allocates or throws.
  const TextQuestionTemplate dialogTemplate(ToWide(title), ToWide(prompt));
  std::wstring answer;
  answer.reserve(kLongestAnswer + 1);
  const INT_PTR result = DialogBoxIndirectParamW(GetModuleHandleW(nullptr), dialogTemplate.Get(), owner_.Handle(),
                                                 TextQuestionProc, reinterpret_cast<LPARAM>(&answer));
  // A failed dialog returns -1 and is treated like Cancel.
  if (result != IDOK) return std::nullopt;
  return FromWide(answer);
}

void Win32Dialogs::ShowWarning(const GbText& title, const GbText& text) {
  MessageBoxW(owner_.Handle(), ToWide(text).c_str(), ToWide(title).c_str(), MB_OK | MB_ICONWARNING | MB_TASKMODAL);
}

}  // namespace quillo
