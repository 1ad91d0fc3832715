// The tray as the tree declares it: its icon shown or removed, and the icon's clicks and menu
// told to the tree as the window's events.
#pragma once

#include <windows.h>

#include "ui/widgets.h"
#include "win32/widgets/tray.h"
#include "win32/widgets/tree_events.h"

namespace quillo {

class NotificationArea {
 public:
  // The icon reports to `main` as `callbackMessage`, and retries on `main`'s timer `retryTimer`.
  NotificationArea(const Widgets& tree, TreeEvents& events, HWND main, UINT callbackMessage,
                   UINT_PTR retryTimer, HICON icon);

  // Shows the tray as the tree has it now.
  void Apply();
  // The icon's message came (`callbackMessage`, its lParam).
  void OnIconMessage(LPARAM mouseMessage);
  // The window's `message` is the shell's notice of a new taskbar: the icon is put back.
  bool OnTaskbarCreated(UINT message);
  void OnRetryTimer() { icon_.Retry(); }
  // Takes the icon away, whatever the tree says.
  void Remove() { icon_.Apply(Tray{}); }

 private:
  const Widgets& tree_;
  TreeEvents& events_;
  HWND main_;
  TrayIcon icon_;
};

}  // namespace quillo
