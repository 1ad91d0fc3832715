/*
 * Builds the process-wide state: it finds each phrase group's list and button by name, then joins
 * the window, tray and group-button events to free functions that take the whole Application. The
 * store password is read from the settings file on each call, with a built-in default.
 */
#include "core/application.h"

#include "core/activation.h"
#include "delivery/delivery_settings.h"
#include "maintenance/help.h"
#include "phrases/group_settings.h"
#include "phrases/phrase_library.h"
#include "phrases/select_group.h"
#include "ui/page_buttons.h"
#include "placement/appearance.h"
#include "placement/run_modes.h"
#include "placement/window_layout.h"

namespace quillo {
namespace {

// Tray menu items by position, as declared.
enum TrayItem { kFloatItem = 0, kEdgeHideItem = 1, kAttachItem = 2, kHelpItem = 4, kExitItem = 6 };

}  // namespace

Application::Application(Desktop& desktopPort, Widgets& widgetsPort)
    : desktop(desktopPort), widgets(widgetsPort), tips(desktopPort, widgetsPort) {
  for (int number = 1; number <= kGroupCount; ++number) {
    // Indexed by number - 1: group 1 takes the first name, group 3 the last.
    static constexpr const char* kLists[] = {"GroupList1", "GroupList2", "GroupList3"};
    static constexpr const char* kButtons[] = {"超级按钮_聊一", "超级按钮_聊二", "超级按钮_聊三"};
    Group(number).list = widgets.Find(kLists[number - 1]);
    Group(number).button = widgets.Find(kButtons[number - 1]);
  }
  WireEvents();
}

void Application::Bind(std::string_view name, EventKind kind, void (*handler)(Application&)) {
  // The handler is a plain function pointer, so the lambda captures only `this` and the pointer
  // and hands the whole state to it.
  widgets.On(Control(name), kind, [this, handler](const Event&) { handler(*this); });
}

GbText Application::StorePassword() const {
  // Read on every call, so the current setting is returned each time.
  return settings.ReadSetting(kStorePasswordSection, kStorePasswordKey, kDefaultStorePassword);
}

void Application::WireEvents() {
  const ControlId window = Control("MainWindow");
  widgets.On(Control("时钟_启动任务"), EventKind::kTimer, [this](const Event&) { OnStartupTimer(); });
  widgets.On(window, EventKind::kDestroyed, [this](const Event&) { OnDestroy(); });
  widgets.On(window, EventKind::kSizeChanged, [this](const Event&) { RelayoutForHeight(*this); });
  widgets.On(window, EventKind::kMenuItem, [this](const Event& event) {
    switch (event.value) {
      case kFloatItem: SwitchToFloat(*this); break;
      case kEdgeHideItem: SwitchToEdgeHide(*this); break;
      case kAttachItem: SwitchToAttach(*this); break;
      case kHelpItem: ShowHelp(*this); break;
      case kExitItem: OnExitCommand(); break;
      default: break;
    }
  });
  widgets.On(window, EventKind::kTrayIcon, [this](const Event& event) {
    if (event.value == 1) SwitchToFloat(*this);
  });
  for (int number = 1; number <= kGroupCount; ++number) {
    // Each group button selects its own group; `number` is captured by value for each iteration.
    widgets.On(Group(number).button, EventKind::kClicked,
               [this, number](const Event&) { SelectGroup(*this, number); });
  }
  // The feature modules wire their own controls after the window and group handlers.
  WirePageButtons(*this);
  WireAppearance(*this);
  WireGroupSettings(*this);
  WirePhraseLibrary(*this);
  WireDelivery(*this);
}

}  // namespace quillo
