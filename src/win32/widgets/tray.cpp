#include "win32/widgets/tray.h"

#include <shellapi.h>

#include <cwchar>

#include "win32/base/system_error.h"
#include "win32/base/wide_text.h"

namespace quillo {
namespace {

constexpr ULONGLONG kClosedAtOnceMs = 200;
// A refused icon is tried again every 2 s for half a minute; a taskbar that appears later says so.
constexpr UINT kRetryPeriodMs = 2000;
constexpr int kRetries = 15;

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

TrayIcon::TrayIcon(HWND window, UINT callbackMessage, UINT_PTR retryTimer, HICON icon)
    : window_(window),
      callbackMessage_(callbackMessage),
      retryTimer_(retryTimer),
      icon_(icon),
      taskbarCreated_(RegisterWindowMessageW(L"TaskbarCreated")) {
  // Run as administrator, the window would not hear the shell, which runs lower, announce a new
  // taskbar: after the shell restarted the icon, the only way to exit, would be gone.
  if (taskbarCreated_ != 0 &&
      !ChangeWindowMessageFilterEx(window_, taskbarCreated_, MSGFLT_ALLOW, nullptr)) {
    LogLastError("允许接收任务栏重建消息");
  }
}

TrayIcon::~TrayIcon() { Remove(); }

bool TrayIcon::Notify(DWORD action) {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof data;
  data.hWnd = window_;
  data.uID = kTrayIconId;
  data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  data.uCallbackMessage = callbackMessage_;
  data.hIcon = icon_;
  wcsncpy(data.szTip, tooltip_.c_str(), sizeof data.szTip / sizeof data.szTip[0] - 1);
  return Shell_NotifyIconW(action, &data) != FALSE;
}

// A busy shell (at logon, when the program starts with the system) may answer an add with a
// failure and show the icon all the same; an update then finds it.
bool TrayIcon::Put() {
  added_ = (added_ && Notify(NIM_MODIFY)) || Notify(NIM_ADD) || Notify(NIM_MODIFY);
  return added_;
}

void TrayIcon::PutOrRetryLater() {
  if (Put()) {
    KillTimer(window_, retryTimer_);
    return;
  }
  LogLastError("显示通知区域图标");
  retriesLeft_ = kRetries;
  SetTimer(window_, retryTimer_, kRetryPeriodMs, nullptr);
}

void TrayIcon::Remove() {
  // Also when the shell refused the icon: it may show it all the same, and a ghost icon would
  // stay behind until the pointer passes over it.
  if (shown_ || added_) Notify(NIM_DELETE);
  shown_ = false;
  added_ = false;
  KillTimer(window_, retryTimer_);
}

void TrayIcon::Apply(const Tray& tray) {
  if (!tray.shown) {
    Remove();
    return;
  }
  std::wstring tooltip = TrayTooltipText(ToWide(tray.tooltip));
  if (added_ && tooltip == tooltip_) return;  // a menu change needs no shell call
  shown_ = true;
  tooltip_ = std::move(tooltip);
  PutOrRetryLater();
}

void TrayIcon::Restore() {
  // A new taskbar holds no icon of ours, or never took it when it was not running yet.
  added_ = false;
  if (shown_) PutOrRetryLater();
}

void TrayIcon::Retry() {
  if (!shown_ || Put() || --retriesLeft_ <= 0) KillTimer(window_, retryTimer_);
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
