#include "delivery/target_window.h"

namespace quillo {

TargetRefusal CheckTargetWindow(ProgramWindow& own, OtherWindows& others) {
  const WindowRef window = others.ForegroundWindow();
  // Hotkeys also arrive while one of our own dialogs is in front (its modal loop runs them).
  if (window == own.OwnWindow() || own.IsOwnProcessWindow(window)) {
    return TargetRefusal::kOwnWindow;
  }
  // Nothing in front (a secure desktop): nowhere to paste, as with the desktop itself.
  if (window == 0) return TargetRefusal::kDesktop;
  const GbText className = others.WindowClassName(window);
  // "#32769" is the desktop window itself, which some systems report in front once the last
  // window in front has closed.
  if (className == "Progman" || className == "WTWindow" || className == "WorkerW" ||
      className == "#32769") {
    return TargetRefusal::kDesktop;
  }
  if (others.RunsAboveOwnIntegrity(window)) return TargetRefusal::kElevated;
  return TargetRefusal::kNone;
}

std::string_view RefusalTip(TargetRefusal refusal, std::string_view text) {
  return refusal == TargetRefusal::kElevated ? std::string_view(kElevatedTargetTip) : text;
}

}  // namespace quillo
