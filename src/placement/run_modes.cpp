#include "placement/run_modes.h"

#include <algorithm>

#include "core/application.h"
#include "placement/edge_hide.h"

namespace quillo {
namespace {

enum class RunMode { kFloat, kEdgeHide, kAttach };

constexpr int kAttachPeriodMs = 20;
constexpr int kEdgePeriodMs = 1000;
constexpr int kTrayFloat = 0, kTrayEdgeHide = 1, kTrayAttach = 2;

void MirrorMode(Application& app, RunMode mode) {
  Widgets& widgets = app.widgets;
  widgets.SetMenuChecked(kTrayFloat, mode == RunMode::kFloat);
  widgets.SetMenuChecked(kTrayEdgeHide, mode == RunMode::kEdgeHide);
  widgets.SetMenuChecked(kTrayAttach, mode == RunMode::kAttach);
  widgets.SetChecked(app.Control("单选框_悬浮"), mode == RunMode::kFloat);
  widgets.SetChecked(app.Control("单选框_靠边隐藏"), mode == RunMode::kEdgeHide);
  widgets.SetChecked(app.Control("单选框_吸附窗口"), mode == RunMode::kAttach);
  const char* caption = mode == RunMode::kFloat ? "悬浮" : mode == RunMode::kEdgeHide ? "收缩" : "吸附";
  widgets.SetCaption(app.Control("超级按钮_状态"), caption);
}

bool InAttachMode(const Application& app) {
  const auto& menu = app.widgets.TrayIcon().menu;
  return kTrayAttach < static_cast<int>(menu.size()) && menu[kTrayAttach].checked;
}

// Leaving attach mode: stop docking, and bring a parked window back to the screen's centre.
void LeaveAttachMode(Application& app) {
  if (!InAttachMode(app)) return;
  app.widgets.SetPeriod(app.Control("时钟_吸附聊天窗口"), 0);
  WindowPlace place = app.desktop.OwnWindowPlace();
  if (place.left == kParkedLeft) {
    const ScreenSize screen = app.desktop.Screen();
    place.left = (screen.width - place.width) / 2;
    place.top = (screen.height - place.height) / 2;
    app.desktop.PlaceOwnWindow(place);
  }
}

}  // namespace

void SwitchToFloat(Application& app) {
  RevealIfCollapsed(app);
  app.settings.WriteSetting("窗口运行方式", "运行方式", "0");
  LeaveAttachMode(app);
  app.widgets.SetPeriod(app.Control("时钟_靠边隐藏"), 0);
  app.desktop.ShowOwnWindow(true);
  MirrorMode(app, RunMode::kFloat);
}

void SwitchToEdgeHide(Application& app) {
  app.settings.WriteSetting("窗口运行方式", "运行方式", "2000");
  LeaveAttachMode(app);
  MirrorMode(app, RunMode::kEdgeHide);
  app.desktop.ShowOwnWindow(true);
  app.widgets.SetPeriod(app.Control("时钟_靠边隐藏"), kEdgePeriodMs);
  CheckEdge(app);
}

void SwitchToAttach(Application& app) {
  if (std::none_of(app.chatPrograms.begin(), app.chatPrograms.end(), [](bool on) { return on; })) {
    app.tips.ShowTip(2, "未选择任何吸附程序！", 3);
    SwitchToFloat(app);
    return;
  }
  RevealIfCollapsed(app);
  app.settings.WriteSetting("窗口运行方式", "运行方式", "1000");
  WindowPlace place = app.desktop.OwnWindowPlace();
  place.left = kParkedLeft;
  app.desktop.PlaceOwnWindow(place);
  app.widgets.SetPeriod(app.Control("时钟_吸附聊天窗口"), kAttachPeriodMs);
  app.widgets.SetPeriod(app.Control("时钟_靠边隐藏"), 0);
  MirrorMode(app, RunMode::kAttach);
}

void PausePlacementTimers(Application& app) {
  if (app.widgets.Get(app.Control("单选框_吸附窗口")).checked) {
    app.widgets.SetPeriod(app.Control("时钟_吸附聊天窗口"), 0);
  } else if (app.widgets.Get(app.Control("单选框_靠边隐藏")).checked) {
    app.widgets.SetPeriod(app.Control("时钟_靠边隐藏"), 0);
  }
}

void ResumePlacementTimers(Application& app) {
  if (app.widgets.Get(app.Control("单选框_吸附窗口")).checked) {
    app.widgets.SetPeriod(app.Control("时钟_吸附聊天窗口"), kAttachPeriodMs);
  } else if (app.widgets.Get(app.Control("单选框_靠边隐藏")).checked) {
    app.widgets.SetPeriod(app.Control("时钟_靠边隐藏"), kEdgePeriodMs);
  }
}

}  // namespace quillo
