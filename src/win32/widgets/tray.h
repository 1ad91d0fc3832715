// The tray icon with its tooltip, and its popup menu.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "ui/widgets.h"

namespace quillo {

// The id of the program's one icon among its window's icons.
constexpr UINT kTrayIconId = 1;

// A tray tooltip as the shell takes it: at most 127 UTF-16 units, never half of a pair.
std::wstring TrayTooltipText(const std::wstring& tooltip);

class TrayIcon {
 public:
  // The shell reports the icon's mouse messages to `window` as `callbackMessage`; an icon the
  // shell refused is tried again on `window`'s timer `retryTimer`.
  TrayIcon(HWND window, UINT callbackMessage, UINT_PTR retryTimer, HICON icon);
  ~TrayIcon();
  TrayIcon(const TrayIcon&) = delete;
  TrayIcon& operator=(const TrayIcon&) = delete;

  // Adds, updates or removes the icon as `tray` says.
  void Apply(const Tray& tray);
  // The message the shell sends every window when the taskbar is created (again, when the
  // shell restarted); 0 when it could not be registered.
  UINT TaskbarCreatedMessage() const { return taskbarCreated_; }
  // The taskbar was created: puts a shown icon back.
  void Restore();
  // The retry timer came: tries a refused icon again.
  void Retry();

 private:
  bool Notify(DWORD action);
  // Adds or updates the shown icon; true when the shell holds it.
  bool Put();
  void PutOrRetryLater();
  void Remove();

  HWND window_;
  UINT callbackMessage_;
  UINT_PTR retryTimer_;
  HICON icon_;
  UINT taskbarCreated_;
  bool shown_ = false;  // as the tree wants it
  bool added_ = false;  // as the shell has it
  int retriesLeft_ = 0;
  std::wstring tooltip_;
};

// Shows the menu at the pointer and returns the index of the chosen item.
std::optional<int> PopUpTrayMenu(HWND window, const std::vector<MenuItem>& menu);

}  // namespace quillo
