// The three run modes, their mirrors in the window and the tray, and their timers.
#include <algorithm>

#include "placement/placement.h"
#include "ui/window_declaration.h"

namespace quillo {
namespace {

// Docking is checked every 20 ms in attach mode and the edge once a second in edge-hide mode; the
// chooser closes itself 5 seconds after it opens unless one of its buttons closes it first.
constexpr int kAttachPeriodMs = 20;
constexpr int kEdgePeriodMs = 1000;
constexpr int kChooserOpenMs = 5000;
// The display-name label stands aside while the chooser is open.
constexpr int kNameLeft = 48, kNameLeftBesideChooser = 2;
// A window that shows less than this of itself on every monitor cannot be grabbed.
constexpr int kGrabbableSize = 34;

// The run mode is stored as an integer code under this section and key; each chat program gets a
// key of its own under kChatProgramSection, written "1" or "0".
constexpr char kRunModeSection[] = "窗口运行方式";
constexpr char kRunModeKey[] = "运行方式";
constexpr char kChatProgramSection[] = "吸附程序";

// The stored codes of the three modes.
int RunModeCode(RunMode mode) {
  // Float, and any mode not listed, stores 0.
  switch (mode) {
    case RunMode::kEdgeHide: return 2000;
    case RunMode::kAttach: return 1000;
    default: return 0;
  }
}

// key names the setting under kChatProgramSection; box names the check box that mirrors it.
struct ChatProgramChoice {
  const char* key;
  const char* box;
};
// In the order of the ChatProgram values.
constexpr ChatProgramChoice kChatPrograms[kChatProgramCount] = {
    {"腾讯QQ", "选择框_腾讯QQ"}, {"腾讯TIM", "选择框_腾讯TIM"}, {"微信", "选择框_微信"},
    {"钉钉", "选择框_钉钉"},     {"阿里旺旺", "选择框_阿里旺旺"}, {"千牛", "选择框_千牛"}};

}  // namespace

// Only a stored "1" counts as chosen. Anything else, an absent key included, leaves the choice off
// and the box as it is.
void Placement::RestoreChatPrograms() {
  for (int i = 0; i < kChatProgramCount; ++i) {
    chatPrograms_[i] = services_.settings.ReadSetting(kChatProgramSection, kChatPrograms[i].key) == "1";
    if (chatPrograms_[i]) services_.widgets.SetChecked(services_.Control(kChatPrograms[i].box), true);
  }
}

// Called from the box's click handler with the box's new checked state; index follows
// kChatPrograms.
void Placement::ChooseChatProgram(int index, bool chosen) {
  chatPrograms_[index] = chosen;
  services_.SaveSetting(kChatProgramSection, kChatPrograms[index].key, chosen ? "1" : "0");
  // Every window is judged again under the new choice.
  acceptedWindows_.clear();
  rejectedWindows_.clear();
}

void Placement::RestoreRunMode() {
  // The reverse of RunModeCode: any code other than 2000 or 1000, including the default "0" for a
  // missing setting, restores floating.
  switch (services_.settings.ReadSettingInt(kRunModeSection, kRunModeKey, "0")) {
    case 2000: SwitchToEdgeHide(); break;
    case 1000: SwitchToAttach(); break;
    default: SwitchToFloat(); break;
  }
}

void Placement::StoreRunMode(RunMode mode) {
  services_.SaveSetting(kRunModeSection, kRunModeKey, std::to_string(RunModeCode(mode)));
}

// Sets the tray items and the radios so that one of each matches mode_, and writes the mode's
// short caption on the chooser button; call it after mode_ changes.
void Placement::MirrorMode() {
  services_.widgets.SetMenuChecked(kTrayFloat, mode_ == RunMode::kFloat);
  services_.widgets.SetMenuChecked(kTrayEdgeHide, mode_ == RunMode::kEdgeHide);
  services_.widgets.SetMenuChecked(kTrayAttach, mode_ == RunMode::kAttach);
  services_.widgets.SetChecked(services_.Control("单选框_悬浮"), mode_ == RunMode::kFloat);
  services_.widgets.SetChecked(services_.Control("单选框_靠边隐藏"), mode_ == RunMode::kEdgeHide);
  services_.widgets.SetChecked(services_.Control("单选框_吸附窗口"), mode_ == RunMode::kAttach);
  const char* caption = mode_ == RunMode::kFloat ? "悬浮" : mode_ == RunMode::kEdgeHide ? "收缩" : "吸附";
  services_.widgets.SetCaption(services_.Control("超级按钮_状态"), caption);
}

// Leaving attach mode: stop docking, and bring a parked window back to the screen's centre.
void Placement::LeaveAttachMode() {
  // Only attach mode has a docking timer and a parked window, so the other modes return at once.
  // Callers run this before changing mode_, because it tests the old mode.
  if (mode_ != RunMode::kAttach) return;
  services_.widgets.SetPeriod(services_.Control("时钟_吸附聊天窗口"), 0);
  Rect place = services_.window.OwnWindowPlace();
  // The window counts as parked only when its left equals ParkedLeft exactly; a window docked
  // beside a chat keeps its place.
  if (place.left == ParkedLeft(services_.others.Monitors())) {
    const ScreenSize screen = services_.window.Screen();
    // Centres on the whole screen size; e.g. a 1920×1080 screen and a 304×713 window give left
    // 808, top 183.
    place.left = (screen.width - place.width) / 2;
    place.top = (screen.height - place.height) / 2;
    services_.window.PlaceOwnWindow(place);
  }
}

void Placement::Unfold() {
  // The ordinary reveal runs first and, for a collapsed window, restarts the edge timer; if the
  // window is still 2 pixels wide or high afterwards, the strip is opened where it stands.
  RevealIfCollapsed();
  Rect place = services_.window.OwnWindowPlace();
  if (!IsCollapsed(place)) return;
  // A strip at no edge any more (a monitor removed, the resolution changed): open it anyway.
  const Rect panel = services_.widgets.Get("外形框_主窗口").place;
  place.width = panel.width;
  // The height never drops below kMinimumWindowHeight (325). The panel goes back to the origin,
  // undoing the offset ShiftMainPanel gave it for the strip.
  place.height = std::max(panel.height, kMinimumWindowHeight);
  services_.widgets.SetPlace(services_.Control("外形框_主窗口"), {0, 0, panel.width, panel.height});
  services_.window.PlaceOwnWindow(place);
}

void Placement::KeepOnSomeMonitor() {
  Rect place = services_.window.OwnWindowPlace();
  // A window showing at least 34×34 pixels (or its whole side, when that is shorter) on one
  // monitor stays put; otherwise it is centred the same way LeaveAttachMode does.
  if (ShownOnSomeMonitor(place, services_.others.Monitors(), kGrabbableSize)) return;
  const ScreenSize screen = services_.window.Screen();
  place.left = (screen.width - place.width) / 2;
  place.top = (screen.height - place.height) / 2;
  services_.window.PlaceOwnWindow(place);
}

void Placement::ComeForward() {
  Unfold();
  // In attach mode a parked window is meant to be off every monitor, so it is not pulled back.
  if (mode_ != RunMode::kAttach) KeepOnSomeMonitor();
  services_.window.ShowOwnWindow(true);
  services_.window.KeepOwnWindowOnTop();
}

void Placement::SwitchToFloat() {
  // Unfold first, so the size checks below see the full window; leave attach mode before mode_
  // changes, and centre a parked window before KeepOnSomeMonitor judges it.
  Unfold();
  StoreRunMode(RunMode::kFloat);
  LeaveAttachMode();
  KeepOnSomeMonitor();
  services_.widgets.SetPeriod(services_.Control("时钟_靠边隐藏"), 0);
  services_.window.ShowOwnWindow(true);
  mode_ = RunMode::kFloat;
  MirrorMode();
}

void Placement::SwitchToEdgeHide() {
  // Edge-hide does not unfold, so a strip stays a strip and waits for the pointer. CheckEdge runs
  // after mode_ is set and leaves the timer running only when the window is a strip or touches an
  // edge.
  StoreRunMode(RunMode::kEdgeHide);
  LeaveAttachMode();
  KeepOnSomeMonitor();
  mode_ = RunMode::kEdgeHide;
  MirrorMode();
  services_.window.ShowOwnWindow(true);
  services_.widgets.SetPeriod(services_.Control("时钟_靠边隐藏"), kEdgePeriodMs);
  CheckEdge();
}

void Placement::SwitchToAttach() {
  // With no chat program chosen there is nothing to dock beside: a refusal tip shows and the panel
  // floats, which also stores float as the mode.
  if (std::none_of(chatPrograms_.begin(), chatPrograms_.end(), [](bool on) { return on; })) {
    services_.tips.ShowTip(TipKind::kRefusal, "未选择任何吸附程序！", 3);
    SwitchToFloat();
    return;
  }
  Unfold();
  StoreRunMode(RunMode::kAttach);
  Park();
  services_.widgets.SetPeriod(services_.Control("时钟_吸附聊天窗口"), kAttachPeriodMs);
  // The edge timer stops, so its ticks cannot collapse the window while docking moves it.
  services_.widgets.SetPeriod(services_.Control("时钟_靠边隐藏"), 0);
  mode_ = RunMode::kAttach;
  MirrorMode();
}

void Placement::PausePlacementTimers() {
  // Float mode runs neither timer, so there is nothing to pause. Resume restarts the edge timer
  // even if CheckEdge had stopped it; the next tick stops it again when no edge is touched.
  if (mode_ == RunMode::kAttach) {
    services_.widgets.SetPeriod(services_.Control("时钟_吸附聊天窗口"), 0);
  } else if (mode_ == RunMode::kEdgeHide) {
    services_.widgets.SetPeriod(services_.Control("时钟_靠边隐藏"), 0);
  }
}

void Placement::ResumePlacementTimers() {
  if (mode_ == RunMode::kAttach) {
    services_.widgets.SetPeriod(services_.Control("时钟_吸附聊天窗口"), kAttachPeriodMs);
  } else if (mode_ == RunMode::kEdgeHide) {
    services_.widgets.SetPeriod(services_.Control("时钟_靠边隐藏"), kEdgePeriodMs);
  }
}

void Placement::CloseChooser() {
  // Used by the chooser's own timer and by each of its mode buttons; stopping the timer here keeps
  // a pending tick from closing the chooser again.
  services_.widgets.SetVisible(services_.Control("外形框_状态"), false);
  const ControlId name = services_.Control("标签_软件名");
  Rect place = services_.widgets.Get(name).place;
  place.left = kNameLeft;
  services_.widgets.SetPlace(name, place);
  services_.widgets.SetPeriod(services_.Control("时钟_关闭状态"), 0);
}

void Placement::WireRunModes() {
  // Wraps an action that takes no event into a handler for the named control.
  const auto on = [this](std::string_view name, EventKind kind, auto action) {
    services_.widgets.On(services_.Control(name), kind, [action](const Event&) { action(); });
  };
  on("单选框_悬浮", EventKind::kClicked, [this] { SwitchToFloat(); });
  on("单选框_靠边隐藏", EventKind::kClicked, [this] { SwitchToEdgeHide(); });
  on("单选框_吸附窗口", EventKind::kClicked, [this] { SwitchToAttach(); });

  // Opening the chooser shows its panel, starts the 5-second close timer and moves the name label
  // to left 2.
  on("超级按钮_状态", EventKind::kClicked, [this] {
    services_.widgets.SetVisible(services_.Control("外形框_状态"), true);
    services_.widgets.SetPeriod(services_.Control("时钟_关闭状态"), kChooserOpenMs);
    const ControlId name = services_.Control("标签_软件名");
    Rect place = services_.widgets.Get(name).place;
    place.left = kNameLeftBesideChooser;
    services_.widgets.SetPlace(name, place);
  });
  on("超级按钮_吸附", EventKind::kClicked, [this] {
    CloseChooser();
    SwitchToAttach();
  });
  on("超级按钮_收缩", EventKind::kClicked, [this] {
    CloseChooser();
    SwitchToEdgeHide();
  });
  on("超级按钮_悬浮", EventKind::kClicked, [this] {
    CloseChooser();
    SwitchToFloat();
  });
  on("时钟_关闭状态", EventKind::kTimer, [this] { CloseChooser(); });

  // Minimising floats first, which stops both placement timers, so neither moves the hidden
  // window.
  on("超级按钮_最小化", EventKind::kClicked, [this] {
    SwitchToFloat();
    services_.window.ShowOwnWindow(false);
  });
  on("时钟_总在最前", EventKind::kTimer, [this] { services_.window.KeepOwnWindowOnTop(); });
  on("时钟_吸附聊天窗口", EventKind::kTimer, [this] { OnAttachTick(); });
  on("时钟_靠边隐藏", EventKind::kTimer, [this] { OnEdgeTick(); });

  // The box's id is captured so the handler reads the checked state after the click and passes it
  // on as the new choice.
  for (int i = 0; i < kChatProgramCount; ++i) {
    const ControlId box = services_.Control(kChatPrograms[i].box);
    services_.widgets.On(box, EventKind::kClicked,
               [this, i, box](const Event&) { ChooseChatProgram(i, services_.widgets.Get(box).checked); });
  }
}

}  // namespace quillo
