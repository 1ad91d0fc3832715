// Where and how the panel shows: the run mode (floating, hiding at a screen edge, or docked
// beside the chat program), the chosen chat programs, the theme, the display name and the
// height of the window. The one owner of these choices and of their settings; the radios, tray
// items, chooser caption, check boxes and the display name's label and edit mirror them.
#pragma once

#include <vector>

#include "placement/chat_windows.h"
#include "placement/screen_edges.h"
#include "placement/theme.h"
#include "ui/page_scroll.h"
#include "ui/services.h"

namespace quillo {

enum class RunMode { kFloat, kEdgeHide, kAttach };

// The name in the title until the user names the panel, and again after "初始".
inline constexpr char kDefaultDisplayName[] = "[Quillo] VIP旗舰版";
// Rows above the pages; and the lowest window, whose reply editor keeps the height of a
// one-line field (32 pixels) instead of a negative one.
inline constexpr int kTopRows = 65;
inline constexpr int kMinimumWindowHeight = kTopRows + 228 + 32;

class Placement {
 public:
  explicit Placement(const Services& services);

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
  // The user started the program again: the window shows, unfolded, above the others. A
  // window parked by attach mode stays parked: it shows beside the next chat in front.
  void ComeForward();
  // The window moved: in edge-hide mode, hiding is armed while it touches a screen edge.
  void OnWindowMoved();

  // The appearance controls of the settings page: theme buttons, display name, transparency,
  // and the height grip.
  void WireAppearance();
  // The run-mode radios, the chooser, "×", the chat-program boxes and the placement timers.
  void WireRunModes();
  // The pages taller than a short window scroll: the emoticon page and the three settings
  // pages follow the wheel and their scroll bars.
  void WirePageScrolling();

 private:
  void ChooseTheme(const Theme& theme);
  void ChangeDisplayName(const GbText& name);
  void ShowDisplayName();
  void StoreRunMode(RunMode mode);
  void MirrorMode();
  void LeaveAttachMode();
  void CloseChooser();
  // Full size again wherever the window is, even a strip at no edge of any monitor.
  void Unfold();
  // Centred on the screen when no monitor shows enough of the window to grab it.
  void KeepOnSomeMonitor();
  // Keeps the edge timer running only while the window touches a screen edge.
  void CheckEdge();
  void OnEdgeTick();
  void OnAttachTick();
  void ChooseChatProgram(int index, bool chosen);
  void Park();
  void DockBeside(WindowRef chat);

  Services services_;
  RunMode mode_ = RunMode::kFloat;
  const Theme* theme_;
  GbText displayName_ = kDefaultDisplayName;
  ChatProgramChoices chatPrograms_{};
  // Foreground windows judged once each, until the chat-program choice changes.
  std::vector<WindowRef> acceptedWindows_;
  std::vector<WindowRef> rejectedWindows_;
  // The chat window last docked beside, as it was then, and where the panel went.
  WindowRef dockedChat_ = 0;
  Rect dockedChatPlace_;
  Rect dockedPlace_;
  std::vector<PageScroll> scrolledPages_;
};

}  // namespace quillo
