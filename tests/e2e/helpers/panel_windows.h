// Shared by the probe programs: finding Quillo's controls from another process and reading
// their texts, list rows included (an owner-data list view answers only in its own process,
// so the item buffer lives there).
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "utf8_output.h"

namespace probe {

// CR LF and LF as the two characters "\n", so that one text stays one line.
inline std::wstring OneLine(const std::wstring& text) {
  std::wstring line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') continue;
    if (text[i] == L'\n') {
      line += L"\\n";
    } else {
      line += text[i];
    }
  }
  return line;
}

inline std::wstring WindowText(HWND window) {
  wchar_t text[4096] = L"";
  SendMessageTimeoutW(window, WM_GETTEXT, 4096, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                      2000, nullptr);
  return text;
}

inline BOOL CALLBACK CollectVisible(HWND window, LPARAM context) {
  if (IsWindowVisible(window)) reinterpret_cast<std::vector<HWND>*>(context)->push_back(window);
  return TRUE;
}

inline std::vector<HWND> VisibleDescendants(HWND parent) {
  std::vector<HWND> windows;
  EnumChildWindows(parent, CollectVisible, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

// The panel's list view that is shown (one group page at a time).
inline HWND VisibleList(HWND panel) {
  for (HWND child : VisibleDescendants(panel)) {
    wchar_t name[64] = L"";
    GetClassNameW(child, name, 64);
    if (std::wstring(name) == WC_LISTVIEWW) return child;
  }
  return nullptr;
}

// Reads item texts of a list view in another process through a buffer allocated there.
class RemoteListReader {
 public:
  explicit RemoteListReader(HWND list) : list_(list) {
    DWORD processId = 0;
    GetWindowThreadProcessId(list, &processId);
    process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE,
                           processId);
    if (process_ != nullptr) {
      remote_ = VirtualAllocEx(process_, nullptr, kSize, MEM_COMMIT, PAGE_READWRITE);
    }
  }
  ~RemoteListReader() {
    if (remote_ != nullptr) VirtualFreeEx(process_, remote_, 0, MEM_RELEASE);
    if (process_ != nullptr) CloseHandle(process_);
  }
  RemoteListReader(const RemoteListReader&) = delete;
  RemoteListReader& operator=(const RemoteListReader&) = delete;

  std::wstring ItemText(int row, int column) {
    if (remote_ == nullptr) return L"";
    auto* base = static_cast<char*>(remote_);
    LVITEMW item{};
    item.iSubItem = column;
    item.cchTextMax = kTextChars;
    item.pszText = reinterpret_cast<wchar_t*>(base + sizeof(LVITEMW));
    if (!WriteProcessMemory(process_, base, &item, sizeof item, nullptr)) return L"";
    const LRESULT length =
        SendMessageW(list_, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(base));
    std::wstring text(kTextChars, L'\0');
    if (!ReadProcessMemory(process_, base + sizeof(LVITEMW), text.data(),
                           kTextChars * sizeof(wchar_t), nullptr)) {
      return L"";
    }
    text.resize(static_cast<std::size_t>(length) < text.size() ? length : text.size());
    return text;
  }

 private:
  static constexpr int kTextChars = 2048;
  static constexpr SIZE_T kSize = sizeof(LVITEMW) + kTextChars * sizeof(wchar_t);
  HWND list_;
  HANDLE process_ = nullptr;
  void* remote_ = nullptr;
};

}  // namespace probe
