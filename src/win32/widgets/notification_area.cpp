/*
 * Keeps the tree's tray declaration shown as a TrayIcon and turns the icon's mouse messages into
 * window events. Apply and Remove push a Tray, and the taskbar-created and retry paths let the
 * icon come back. A left release raises a tray event with 1. A right release or context request
 * raises one with 2, then opens the tray menu.
 */
#include "win32/widgets/notification_area.h"

#include <optional>

namespace quillo {

NotificationArea::NotificationArea(const Widgets& tree, TreeEvents& events, HWND main,
                                   UINT callbackMessage, UINT_PTR retryTimer, HICON icon)
    : tree_(tree), events_(events), main_(main), icon_(main, callbackMessage, retryTimer, icon) {}

void NotificationArea::Apply() { icon_.Apply(tree_.TrayIcon()); }

bool NotificationArea::OnTaskbarCreated(UINT message) {
  // When registering the taskbar notice failed, its id is 0, and a plain WM_NULL would otherwise
  // pass as a new taskbar.
  if (message == 0 || message != icon_.TaskbarCreatedMessage()) return false;
  icon_.Restore();
  return true;
}

void NotificationArea::OnIconMessage(LPARAM mouseMessage) {
  const ControlId window = tree_.Window();
  switch (LOWORD(mouseMessage)) {
    case WM_LBUTTONUP:
      events_.Raise({EventKind::kTrayIcon, window, 0, 0, 1});
      break;
    case WM_RBUTTONUP:
    case WM_CONTEXTMENU: {
      events_.Raise({EventKind::kTrayIcon, window, 0, 0, 2});
      // The tray event is raised before the menu opens. The menu gives the chosen item's
      // zero-based index, or nothing when it closes without a choice.
      if (std::optional<int> chosen = PopUpTrayMenu(main_, tree_.TrayIcon().menu)) {
        events_.Raise({EventKind::kMenuItem, window, 0, 0, *chosen});
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace quillo
