#include "delivery/target_window.h"

#include "core/application.h"

namespace quillo {

TargetRefusal CheckTargetWindow(Desktop& desktop) {
  const WindowRef window = desktop.ForegroundWindow();
  if (window == desktop.OwnWindow()) return TargetRefusal::kOwnWindow;
  const GbText className = desktop.WindowClassName(window);
  if (className == "Progman" || className == "WTWindow" || className == "WorkerW") {
    return TargetRefusal::kDesktop;
  }
  return TargetRefusal::kNone;
}

bool RefuseTarget(Application& app, std::string_view text) {
  switch (CheckTargetWindow(app.desktop)) {
    case TargetRefusal::kOwnWindow: app.tips.ShowTip(2, text, 3); return true;
    case TargetRefusal::kDesktop: app.tips.ShowTip(2, text, 4); return true;
    default: return false;
  }
}

}  // namespace quillo
