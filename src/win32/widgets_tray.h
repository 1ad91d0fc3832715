// The tray icon with its tooltip, and its popup menu.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "ui/widgets.h"

namespace quillo {

// A tray tooltip as the shell takes it: at most 127 UTF-16 units, never half of a pair.
std::wstring TrayTooltipText(const std::wstring& tooltip);

class TrayIcon {
 public:
  // The shell reports the icon's mouse messages to `window` as `callbackMessage`.
  TrayIcon(HWND window, UINT callbackMessage, HICON icon);
  ~TrayIcon();
  TrayIcon(const TrayIcon&) = delete;
  TrayIcon& operator=(const TrayIcon&) = delete;

  // Adds, updates or removes the icon as `tray` says.
  void Apply(const Tray& tray);
  // The taskbar was created (again, when the shell restarted): puts a shown icon back.
  void Restore();

 private:
  bool Notify(DWORD action);

  HWND window_;
  UINT callbackMessage_;
  HICON icon_;
  bool shown_ = false;  // as the tree wants it
  bool added_ = false;  // as the shell has it
  std::wstring tooltip_;
};

// Shows the menu at the pointer and returns the index of the chosen item.
std::optional<int> PopUpTrayMenu(HWND window, const std::vector<MenuItem>& menu);

}  // namespace quillo
