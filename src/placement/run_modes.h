// The three ways the panel places itself: floating, hiding at a screen edge, or docked beside
// the chat program. The checked radio button and tray item are the mode; nothing else holds it.
#pragma once

namespace quillo {

class Application;

inline constexpr int kParkedLeft = -800;

void SwitchToFloat(Application& app);
void SwitchToEdgeHide(Application& app);
// Refuses, and floats instead, when no chat program is enabled.
void SwitchToAttach(Application& app);

// Around modal dialogs, so docking does not park the window behind them.
void PausePlacementTimers(Application& app);
void ResumePlacementTimers(Application& app);

}  // namespace quillo
