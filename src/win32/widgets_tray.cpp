#include "win32/widgets_tray.h"

#include <shellapi.h>

#include <cwchar>

#include "win32/base/system_error.h"
#include "win32/base/wide_text.h"

namespace quillo {
namespace {

constexpr UINT kIconId = 1;
constexpr ULONGLONG kClosedAtOnceMs = 200;

// Owner of a popup menu.
class PopupMenu {
 public:
  PopupMenu() : menu_(CreatePopupMenu()) {}
  ~PopupMenu() {
    if (menu_ != nullptr) DestroyMenu(menu_);
  }
  PopupMenu(const PopupMenu&) = delete;
  PopupMenu& operator=(const PopupMenu&) = delete;
  HMENU Get() const { return menu_; }

 private:
  HMENU menu_;
};

}  // namespace

std::wstring TrayTooltipText(const std::wstring& tooltip) {
  constexpr std::size_t kLongest = 127;  // szTip holds 128 units with the terminator
  if (tooltip.size() <= kLongest) return tooltip;
  std::size_t length = kLongest;
  if (IS_HIGH_SURROGATE(tooltip[length - 1])) --length;
  return tooltip.substr(0, length);
}

TrayIcon::TrayIcon(HWND window, UINT callbackMessage, HICON icon)
    : window_(window), callbackMessage_(callbackMessage), icon_(icon) {}

TrayIcon::~TrayIcon() {
  if (added_) Notify(NIM_DELETE);
}

bool TrayIcon::Notify(DWORD action) {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof data;
  data.hWnd = window_;
  data.uID = kIconId;
  data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  data.uCallbackMessage = callbackMessage_;
  data.hIcon = icon_;
  wcsncpy(data.szTip, tooltip_.c_str(), sizeof data.szTip / sizeof data.szTip[0] - 1);
  if (Shell_NotifyIconW(action, &data)) return true;
  // Removing an icon the shell has lost already is no failure worth a line.
  if (action != NIM_DELETE) {
    LogLastError(action == NIM_ADD ? "添加通知区域图标" : "更新通知区域图标");
  }
  return false;
}

void TrayIcon::Apply(const Tray& tray) {
  shown_ = tray.shown;
  if (!shown_) {
    if (added_) Notify(NIM_DELETE);
    added_ = false;
    return;
  }
  std::wstring tooltip = TrayTooltipText(ToWide(tray.tooltip));
  if (added_ && tooltip == tooltip_) return;  // a menu change needs no shell call
  tooltip_ = std::move(tooltip);
  added_ = Notify(added_ ? NIM_MODIFY : NIM_ADD) || added_;
}

void TrayIcon::Restore() {
  // The shell has forgotten the icon, or never took it when it was not running yet.
  if (shown_) added_ = Notify(NIM_ADD);
}

std::optional<int> PopUpTrayMenu(HWND window, const std::vector<MenuItem>& menu) {
  PopupMenu popup;
  if (popup.Get() == nullptr) {
    LogLastError("创建通知区域菜单");
    return std::nullopt;
  }
  for (std::size_t i = 0; i < menu.size(); ++i) {
    const MenuItem& item = menu[i];
    if (item.caption.empty()) {
      AppendMenuW(popup.Get(), MF_SEPARATOR, 0, nullptr);
      continue;
    }
    const UINT flags = MF_STRING | (item.checked ? MF_CHECKED : MF_UNCHECKED);
    AppendMenuW(popup.Get(), flags, i + 1, ToWide(item.caption).c_str());
  }
  POINT at{};
  GetCursorPos(&at);
  // As the shell documents for notification icons: the menu's window must be in front while
  // the menu is open, and a message after it makes the menu close properly.
  const bool wasInFront = GetForegroundWindow() == window;
  SetForegroundWindow(window);
  int chosen = 0;
  for (int attempt = 0; attempt < 2; ++attempt) {
    const ULONGLONG opened = GetTickCount64();
    chosen = static_cast<int>(TrackPopupMenu(popup.Get(), TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON,
                                             at.x, at.y, 0, window, nullptr));
    // Coming to the front can close a menu the moment it opens (Wine without a window
    // manager does); such a menu is shown once more.
    if (chosen != 0 || wasInFront || GetTickCount64() - opened > kClosedAtOnceMs) break;
  }
  PostMessageW(window, WM_NULL, 0, 0);
  if (chosen <= 0) return std::nullopt;
  return chosen - 1;
}

}  // namespace quillo
