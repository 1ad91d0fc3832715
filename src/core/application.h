// The process-wide state of the program and its life: the creation sequence when the window
// exists, the one-shot start-up timer a second later, the exit command and the destruction.
// Written against the two ports, so the same sequence runs in the product and in native tests.
#pragma once

#include <array>
#include <atomic>
#include <vector>

#include "core/data_folder.h"
#include "core/desktop.h"
#include "core/record_store.h"
#include "core/settings_file.h"
#include "core/tip_box.h"
#include "delivery/hotkeys.h"
#include "placement/theme.h"
#include "ui/widgets.h"

namespace quillo {

struct ClipboardSnapshot;

inline constexpr char kInstanceMarkerName[] = "quillo";
// The record stores' password is a setting, so it is never fixed in the program alone.
inline constexpr char kStorePasswordSection[] = "基本配置";
inline constexpr char kStorePasswordKey[] = "存储密码";
inline constexpr char kDefaultStorePassword[] = "317mqk9";
inline constexpr char kTrayTooltip[] = "Quillo - V1.0.2.0\r\n\r\n单击 切换为悬浮显示\r\n右击 切换窗口运行模式";
inline constexpr int kGroupCount = 3;
inline constexpr int kChatProgramCount = 6;

struct PhraseGroup {
  ControlId list = kNoControl;
  ControlId button = kNoControl;
  GbText storePath;
  // Records in the group's store; written by the list fill, read by the UI thread.
  std::atomic<int> entryCount{0};
  // UI thread only: the list fill has arrived; the store was written before it did, so the
  // rows it read may be stale.
  bool listFilled = false;
  bool writtenBeforeFilled = false;
};

struct CurrentGroup {
  int number = 0;  // 1-3; 0 before the first selection
  ControlId list = kNoControl;
  GbText storePath;
  int entryCount = 0;
};

class Application {
 public:
  Application(Desktop& desktop, Widgets& widgets);

  // The window and its controls exist. Returns false when another instance runs: the caller
  // then destroys the window and the process ends with exit code 0.
  bool OnCreated();
  void OnStartupTimer();
  // The tray menu's "退出程序".
  void OnExitCommand();
  // The window is being destroyed.
  void OnDestroy();

  GbText StorePassword() const;
  PhraseGroup& Group(int number) { return groups[number - 1]; }
  ControlId Control(std::string_view name) const { return widgets.Find(name); }
  // Runs `handler` on the named control's event.
  void Bind(std::string_view name, EventKind kind, void (*handler)(Application&));

  Desktop& desktop;
  Widgets& widgets;
  TipBox tips;
  DataFiles files;
  SettingsFile settings;
  OpenStores stores;
  bool semiTransparent = false;
  HotkeyIds hotkeyIds{};
  int batchGroup = 0;
  bool batchRunning = false;
  // The clipboard snapshots of the deliveries running now, outermost first.
  std::vector<const ClipboardSnapshot*> deliveriesInFlight;
  std::array<PhraseGroup, kGroupCount> groups;
  CurrentGroup currentGroup;
  int sendMode = 0;
  std::array<bool, kChatProgramCount> chatPrograms{};
  const Theme* theme = nullptr;

 private:
  void WireEvents();
  void ApplyStoredTransparency();
  void ApplyStoredGroups();
  void ApplyStoredBatchGroup();
  void SelectInitialGroup();
  void ApplyStoredSendMode();
  void ApplyStoredChatPrograms();
  void RestoreRunMode();
};

}  // namespace quillo
