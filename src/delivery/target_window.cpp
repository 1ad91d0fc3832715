#include "delivery/target_window.h"

#include "delivery/delivery.h"

namespace quillo {

TargetRefusal CheckTargetWindow(Desktop& desktop) {
  const WindowRef window = desktop.ForegroundWindow();
  // Hotkeys also arrive while one of our own dialogs is in front (its modal loop runs them).
  if (window == desktop.OwnWindow() || desktop.IsOwnProcessWindow(window)) {
    return TargetRefusal::kOwnWindow;
  }
  // Nothing in front (a secure desktop): nowhere to paste, as with the desktop itself.
  if (window == 0) return TargetRefusal::kDesktop;
  const GbText className = desktop.WindowClassName(window);
  if (className == "Progman" || className == "WTWindow" || className == "WorkerW") {
    return TargetRefusal::kDesktop;
  }
  return TargetRefusal::kNone;
}

bool RefuseTarget(Delivery& delivery, std::string_view text) {
  switch (CheckTargetWindow(delivery.desktop)) {
    case TargetRefusal::kOwnWindow: delivery.tips.ShowTip(TipKind::kRefusal, text, 3); return true;
    case TargetRefusal::kDesktop: delivery.tips.ShowTip(TipKind::kRefusal, text, 4); return true;
    default: return false;
  }
}

}  // namespace quillo
