// The creation sequence, in its fixed order: later steps rely on what earlier ones set.
#include <string>

#include "core/activation.h"
#include "core/application.h"
#include "delivery/delivery_in_flight.h"
#include "emoticons/custom_emoticons.h"
#include "maintenance/auto_start.h"
#include "phrases/group_lists.h"
#include "phrases/group_settings.h"
#include "phrases/list_background.h"
#include "phrases/select_group.h"
#include "placement/run_modes.h"

namespace quillo {
namespace {

constexpr int kWindowWidth = 304;
constexpr int kShortScreenHeight = 800;
constexpr int kShortWindowHeight = 552;
constexpr int kTallWindowHeight = 713;

}  // namespace

// Returns false, before anything is placed or registered, when another instance holds the marker;
// later steps read the paths and checkbox states that earlier ones set.
bool Application::OnCreated() {
  // 1. One instance only.
  if (desktop.InstanceMarkerExists(kInstanceMarkerName)) return false;
  // InstanceMarkerExists has already created the marker when it was missing, so this call finds it
  // held by this process.
  desktop.CreateInstanceMarker(kInstanceMarkerName);

  // 2-3. Size, centre, and never take the focus on a click.
  const ScreenSize screen = desktop.Screen();
  // Screens up to 800 tall get the short window: on a 1366×768 screen the window is 304×552 at
  // (531, 108).
  const int height = screen.height <= kShortScreenHeight ? kShortWindowHeight : kTallWindowHeight;
  desktop.PlaceOwnWindow({(screen.width - kWindowWidth) / 2, (screen.height - height) / 2,
                          kWindowWidth, height});
  MakeNonActivating(desktop);

  // 4-5. The data folder and its files.
  files = DataFilesIn(ResolveDataFolder(desktop));
  settings.SetPath(files.settings);
  for (int number = 1; number <= kGroupCount; ++number) {
    // Groups are numbered from 1 while groupStores is indexed from 0 and holds three paths, so
    // kGroupCount may not pass 3.
    Group(number).storePath = files.groupStores[number - 1];
  }

  ApplyStoredTransparency();  // 6

  // 7-8. The lists' striped background.
  desktop.ProcessPendingEvents();
  const GbText background = WriteListBackground(desktop);
  for (PhraseGroup& group : groups) widgets.SetBackgroundFile(group.list, background);
  desktop.ProcessPendingEvents();

  StartFillingGroupLists(*this);  // 9

  // 10. F1-F10.
  if (settings.ReadSetting("快捷键", "快捷启用") == "开启") {
    // Only the exact value 开启 registers the hotkeys; their ids go into hotkeyIds, which
    // OnExitCommand unregisters.
    RegisterHotkeys(desktop, hotkeyIds);
    widgets.SetChecked(Control("选择框_快捷键"), true);
  }

  // 11. The theme, through its own handler.
  theme = &ThemeNamed(settings.ReadSetting("界面设置", "主题色"));
  ApplyTheme(widgets, settings, *theme);

  // 12. Pointer enter and leave come from the widgets backend for every control.

  // 13. The display name; setting the edit's text stores it again, as typing would.
  const GbText displayName = settings.ReadSetting("界面设置", "软件名称");
  if (!displayName.empty()) {
    widgets.SetCaption(Control("标签_软件名"), displayName);
    widgets.SetCaption(Control("编辑框_更改软件名"), displayName);
  }

  ApplyStoredGroups();      // 14
  ApplyStoredBatchGroup();  // 15
  // Runs after ApplyStoredGroups, since it picks the first group whose enable box that step
  // checked.
  SelectInitialGroup();     // 16

  // 17. The tray icon.
  desktop.ProcessPendingEvents();
  widgets.ShowTrayIcon(kTrayTooltip);
  return true;
}

void Application::ApplyStoredTransparency() {
  // A missing value reads as 不开启, so only an exact 开启 turns it on; the box is only ever checked
  // here, never cleared.
  semiTransparent = settings.ReadSetting("界面设置", "开启半透明", "不开启") == "开启";
  SetWindowAlpha(desktop, semiTransparent ? kSemiTransparentAlpha : kOpaqueAlpha);
  if (semiTransparent) widgets.SetChecked(Control("选择框_开启半透明"), true);
}

void Application::ApplyStoredGroups() {
  static constexpr const char* kKeys[] = {"分组一", "分组二", "分组三"};
  for (int number = 1; number <= kGroupCount; ++number) {
    std::vector<GbText> pieces = SplitAtAscii(settings.ReadSetting("分组配置", kKeys[number - 1]), '|');
    // A stored value such as 1|工作| splits into 1, 工作 and an empty piece; dropping that empty piece
    // leaves the flag and the name.
    if (!pieces.empty() && pieces.back().empty()) pieces.pop_back();  // the closing bar
    if (pieces.size() != 2) continue;  // unreadable, e.g. a name holding "|"
    // Any flag other than 1 leaves the box unchanged, yet the name is still set and the handler
    // still runs.
    if (pieces[0] == "1") widgets.SetChecked(GroupEnableBox(*this, number), true);
    widgets.SetCaption(GroupNameEdit(*this, number), pieces[1]);
    OnGroupEnableClicked(*this, number);
  }
}

void Application::ApplyStoredBatchGroup() {
  batchGroup = settings.ReadSettingInt("分组配置", "妙语连珠", "0");
  // Anything outside 0 to kGroupCount turns batch mode off; group 2 checks the box and selects
  // combo entry 1, since the selection counts from 0.
  if (batchGroup < 0 || batchGroup > kGroupCount) batchGroup = 0;
  if (batchGroup != 0) {
    widgets.SetChecked(Control("选择框_妙语连珠"), true);
    widgets.SetSelection(Control("组合框4"), batchGroup - 1);
  }
}

void Application::SelectInitialGroup() {
  for (int number = 1; number <= kGroupCount; ++number) {
    if (widgets.Get(GroupEnableBox(*this, number)).checked) {
      SelectGroup(*this, number);
      return;
    }
  }
  // No group was enabled: group 1 is enabled, named 聊 天 only when its name is empty, and selected.
  const ControlId firstName = GroupNameEdit(*this, 1);
  if (widgets.Get(firstName).caption.empty()) widgets.SetCaption(firstName, "聊 天");
  widgets.SetChecked(GroupEnableBox(*this, 1), true);
  OnGroupEnableClicked(*this, 1);
  SelectGroup(*this, 1);
}

void Application::OnStartupTimer() {
  LoadCustomEmoticons(*this);  // 1
  desktop.ProcessPendingEvents();  // 2
  ApplyStoredSendMode();  // 3
  ApplyStoredChatPrograms();  // 4
  RestoreRunMode();  // 5: after the chat programs, so attach mode finds them
  widgets.SetChecked(Control("选择框_开机启动"), ReconcileAutoStart(desktop));  // 6
  widgets.SetPeriod(Control("时钟_启动任务"), 0);  // 7: once per process
  MakeNonActivating(desktop);  // 8
}

void Application::ApplyStoredSendMode() {
  // A missing value reads as 0; any value but 1 or 2 checks neither box but is kept in sendMode.
  sendMode = settings.ReadSettingInt("基本配置", "发送规则");
  if (sendMode == 1) widgets.SetChecked(Control("选择框_Enter键"), true);
  if (sendMode == 2) widgets.SetChecked(Control("选择框_Ctrl键"), true);
}

void Application::ApplyStoredChatPrograms() {
  static constexpr const char* kPrograms[kChatProgramCount][2] = {
      {"腾讯QQ", "选择框_腾讯QQ"}, {"腾讯TIM", "选择框_腾讯TIM"}, {"微信", "选择框_微信"},
      {"钉钉", "选择框_钉钉"},     {"阿里旺旺", "选择框_阿里旺旺"}, {"千牛", "选择框_千牛"}};
  for (int i = 0; i < kChatProgramCount; ++i) {
    // Only the value 1 enables a program; row i of kPrograms pairs the setting key with its box
    // and must match chatPrograms[i].
    chatPrograms[i] = settings.ReadSetting("吸附程序", kPrograms[i][0]) == "1";
    if (chatPrograms[i]) widgets.SetChecked(Control(kPrograms[i][1]), true);
  }
}

void Application::RestoreRunMode() {
  // A missing value reads as 0, which, like any value but 2000 or 1000, falls to float mode.
  switch (settings.ReadSettingInt("窗口运行方式", "运行方式", "0")) {
    case 2000: SwitchToEdgeHide(*this); break;
    case 1000: SwitchToAttach(*this); break;
    default: SwitchToFloat(*this); break;
  }
}

void Application::OnExitCommand() {
  // Hotkeys are released before the window is destroyed, which raises its destroyed event.
  UnregisterHotkeys(desktop, hotkeyIds);
  desktop.DestroyOwnWindow();
}

void Application::OnDestroy() {
  RestoreClipboardOfInterruptedDelivery(*this);  // the process ends right here
  // Stores are closed and the tray icon removed before EndProcess ends the process.
  stores.CloseAll();
  widgets.RemoveTrayIcon();
  desktop.EndProcess(0);
}

}  // namespace quillo
