// Where and how the panel shows: the run mode (floating, hiding at a screen edge, or docked
// beside the chat program), the chosen chat programs, the theme, the display name and the
// height of the window. The one owner of these choices and of their settings; the radios, tray
// items, chooser caption and check boxes mirror them.
#pragma once

#include <array>

#include "placement/theme.h"
#include "ui/shared.h"

namespace quillo {

enum class RunMode { kFloat, kEdgeHide, kAttach };

inline constexpr int kChatProgramCount = 6;
inline constexpr int kParkedLeft = -800;
inline constexpr char kInitialDisplayName[] = "[Brisko] VIP旗舰版";

class Placement : public Shared {
 public:
  explicit Placement(const Shared& shared);

  // Start-up steps, in the order the start-up sequence calls them.
  void RestoreTransparency();
  void RestoreTheme();
  void RestoreDisplayName();
  void RestoreChatPrograms();
  // After the chat programs, so attach mode finds them.
  void RestoreRunMode();

  RunMode Mode() const { return mode_; }
  const Theme& CurrentTheme() const { return *theme_; }
  bool ChatProgramChosen(int index) const { return chatPrograms_[index]; }

  void SwitchToFloat();
  void SwitchToEdgeHide();
  // Refuses, and floats instead, when no chat program is chosen.
  void SwitchToAttach();

  // Around modal dialogs, so docking does not park the window behind them.
  void PausePlacementTimers();
  void ResumePlacementTimers();

  // Fits the pages, lists, grip, tip box and the side buttons to the window's height. A
  // collapsed window (2 pixels) and an unchanged height leave the layout alone.
  void RelayoutForHeight();
  // The pointer touched the window: a window collapsed at an edge shows again.
  void RevealIfCollapsed();

  // The appearance controls of the settings page: theme buttons, display name, transparency.
  void WireAppearance();

 private:
  void ChooseTheme(const Theme& theme);
  void StoreRunMode(RunMode mode);
  void MirrorMode();
  void LeaveAttachMode();
  // Keeps the edge timer running only while the window touches a screen edge.
  void CheckEdge();

  RunMode mode_ = RunMode::kFloat;
  const Theme* theme_;
  std::array<bool, kChatProgramCount> chatPrograms_{};
};

}  // namespace quillo
