// The three run modes and their timers.
#include <algorithm>

#include "placement/placement.h"

namespace quillo {
namespace {

constexpr int kAttachPeriodMs = 20;
constexpr int kEdgePeriodMs = 1000;
constexpr int kTrayFloat = 0, kTrayEdgeHide = 1, kTrayAttach = 2;

constexpr char kRunModeSection[] = "窗口运行方式";
constexpr char kRunModeKey[] = "运行方式";
constexpr char kChatProgramSection[] = "吸附程序";

// The stored codes of the three modes.
int RunModeCode(RunMode mode) {
  switch (mode) {
    case RunMode::kEdgeHide: return 2000;
    case RunMode::kAttach: return 1000;
    default: return 0;
  }
}

struct ChatProgramChoice {
  const char* key;
  const char* box;
};
constexpr ChatProgramChoice kChatPrograms[kChatProgramCount] = {
    {"腾讯QQ", "选择框_腾讯QQ"}, {"腾讯TIM", "选择框_腾讯TIM"}, {"微信", "选择框_微信"},
    {"钉钉", "选择框_钉钉"},     {"阿里旺旺", "选择框_阿里旺旺"}, {"千牛", "选择框_千牛"}};

}  // namespace

void Placement::RestoreChatPrograms() {
  for (int i = 0; i < kChatProgramCount; ++i) {
    chatPrograms_[i] = settings.ReadSetting(kChatProgramSection, kChatPrograms[i].key) == "1";
    if (chatPrograms_[i]) widgets.SetChecked(Control(kChatPrograms[i].box), true);
  }
}

void Placement::RestoreRunMode() {
  switch (settings.ReadSettingInt(kRunModeSection, kRunModeKey, "0")) {
    case 2000: SwitchToEdgeHide(); break;
    case 1000: SwitchToAttach(); break;
    default: SwitchToFloat(); break;
  }
}

void Placement::StoreRunMode(RunMode mode) {
  Store(kRunModeSection, kRunModeKey, std::to_string(RunModeCode(mode)));
}

void Placement::MirrorMode() {
  widgets.SetMenuChecked(kTrayFloat, mode_ == RunMode::kFloat);
  widgets.SetMenuChecked(kTrayEdgeHide, mode_ == RunMode::kEdgeHide);
  widgets.SetMenuChecked(kTrayAttach, mode_ == RunMode::kAttach);
  widgets.SetChecked(Control("单选框_悬浮"), mode_ == RunMode::kFloat);
  widgets.SetChecked(Control("单选框_靠边隐藏"), mode_ == RunMode::kEdgeHide);
  widgets.SetChecked(Control("单选框_吸附窗口"), mode_ == RunMode::kAttach);
  const char* caption = mode_ == RunMode::kFloat ? "悬浮" : mode_ == RunMode::kEdgeHide ? "收缩" : "吸附";
  widgets.SetCaption(Control("超级按钮_状态"), caption);
}

// Leaving attach mode: stop docking, and bring a parked window back to the screen's centre.
void Placement::LeaveAttachMode() {
  if (mode_ != RunMode::kAttach) return;
  widgets.SetPeriod(Control("时钟_吸附聊天窗口"), 0);
  WindowPlace place = desktop.OwnWindowPlace();
  if (place.left == kParkedLeft) {
    const ScreenSize screen = desktop.Screen();
    place.left = (screen.width - place.width) / 2;
    place.top = (screen.height - place.height) / 2;
    desktop.PlaceOwnWindow(place);
  }
}

void Placement::SwitchToFloat() {
  RevealIfCollapsed();
  StoreRunMode(RunMode::kFloat);
  LeaveAttachMode();
  widgets.SetPeriod(Control("时钟_靠边隐藏"), 0);
  desktop.ShowOwnWindow(true);
  mode_ = RunMode::kFloat;
  MirrorMode();
}

void Placement::SwitchToEdgeHide() {
  StoreRunMode(RunMode::kEdgeHide);
  LeaveAttachMode();
  mode_ = RunMode::kEdgeHide;
  MirrorMode();
  desktop.ShowOwnWindow(true);
  widgets.SetPeriod(Control("时钟_靠边隐藏"), kEdgePeriodMs);
  CheckEdge();
}

void Placement::SwitchToAttach() {
  if (std::none_of(chatPrograms_.begin(), chatPrograms_.end(), [](bool on) { return on; })) {
    tips.ShowTip(TipKind::kRefusal, "未选择任何吸附程序！", 3);
    SwitchToFloat();
    return;
  }
  RevealIfCollapsed();
  StoreRunMode(RunMode::kAttach);
  WindowPlace place = desktop.OwnWindowPlace();
  place.left = kParkedLeft;
  desktop.PlaceOwnWindow(place);
  widgets.SetPeriod(Control("时钟_吸附聊天窗口"), kAttachPeriodMs);
  widgets.SetPeriod(Control("时钟_靠边隐藏"), 0);
  mode_ = RunMode::kAttach;
  MirrorMode();
}

void Placement::PausePlacementTimers() {
  if (mode_ == RunMode::kAttach) {
    widgets.SetPeriod(Control("时钟_吸附聊天窗口"), 0);
  } else if (mode_ == RunMode::kEdgeHide) {
    widgets.SetPeriod(Control("时钟_靠边隐藏"), 0);
  }
}

void Placement::ResumePlacementTimers() {
  if (mode_ == RunMode::kAttach) {
    widgets.SetPeriod(Control("时钟_吸附聊天窗口"), kAttachPeriodMs);
  } else if (mode_ == RunMode::kEdgeHide) {
    widgets.SetPeriod(Control("时钟_靠边隐藏"), kEdgePeriodMs);
  }
}

}  // namespace quillo
