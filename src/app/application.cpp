/*
 * Builds the program from its ports: the shared services first, then the subsystems, each handed
 * the shared services and the subsystems below it, and finally joins control events to subsystem
 * operations. Members are built in declaration order, so every subsystem passed to a later one
 * already exists when that one is made. Exit has two stages: the tray command releases the hotkeys
 * and destroys the window, and the destroy handler restores the clipboard, removes the tray icon
 * and ends the process.
 */
#include "app/application.h"

#include "net/conditional_get.h"
#include "phrases/phrase_csv.h"
#include "ui/window_declaration.h"

namespace quillo {

Application::Application(const DesktopPorts& desktopPorts, Widgets& widgetsPort)
    : ports(desktopPorts),
      widgets(widgetsPort),
      tips(desktopPorts.loop, widgetsPort),
      activation(desktopPorts.window),
      pages(widgetsPort),
      placement(HandedServices()),
      phrases(HandedServices(), placement),
      delivery(HandedServices(), phrases),
      emoticons(HandedServices(), placement, delivery),
      search(HandedServices(), phrases, delivery),
      net(HandedServices()),
      maintenance(HandedServices(), placement, phrases, emoticons, net) {
  // Wiring runs last, once every subsystem the handlers call into has been built.
  WireEvents();
}

Services Application::HandedServices() {
  // Bundles the shared services for each subsystem's constructor; settings and files are declared
  // before every subsystem, so they are already built when this runs.
  return {ports, widgets, tips, settings, files, activation, pages};
}

void Application::ShowOtherPage(int page, ControlId button) {
  // The window is made non-activating before the page changes, so the emoticon and settings pages
  // keep the no-activate style.
  activation.MakeNonActivating();
  pages.Show(page, button);
}

// Where the controls' events meet the subsystems' operations.
void Application::WireEvents() {
  const ControlId window = widgets.Window();
  widgets.On(widgets.Require("时钟_启动任务"), EventKind::kTimer, [this](const Event&) { OnStartupTimer(); });
  widgets.On(window, EventKind::kDestroyed, [this](const Event&) { OnDestroy(); });
  // A group that follows an https address fetches it over the network's bytes request.
  phrases.fetchFollowedAddress = [this](const GbText& address, const GbText& version) {
    // Asks for the address only if it changed since `version`, reading at most kMaxCsvBytes.
    ConditionalGet got = GetIfChanged(ports.network, address, version, kMaxCsvBytes);
    FollowedFetch fetch{.unchanged = got.outcome == ConditionalGet::Outcome::kUnchanged, .failure = got.failure};
    // The comma joins both assignments under the if: body and validators are taken only on a
    // change, so an unchanged or failed fetch carries no bytes and no new version.
    if (got.outcome == ConditionalGet::Outcome::kChanged) fetch.bytes = std::move(got.body), fetch.version = got.validators;
    return fetch;
  };
  widgets.On(window, EventKind::kSizeChanged, [this](const Event&) { placement.RelayoutForHeight(); });
  widgets.On(window, EventKind::kMenuItem, [this](const Event& event) {
    // Tray menu items arrive by their value; a value with no case is ignored.
    switch (event.value) {
      case kTrayFloat: placement.SwitchToFloat(); break;
      case kTrayEdgeHide: placement.SwitchToEdgeHide(); break;
      case kTrayAttach: placement.SwitchToAttach(); break;
      case kTrayHelp: maintenance.ShowHelp(); break;
      case kTrayExit: OnExitCommand(); break;
      default: break;
    }
  });
  widgets.On(window, EventKind::kTrayIcon, [this](const Event& event) {
    // Only a tray event whose value is 1 switches to floating; any other value does nothing.
    if (event.value == 1) placement.SwitchToFloat();
  });
  widgets.On(window, EventKind::kCalledForward, [this](const Event&) { placement.ComeForward(); });
  widgets.On(window, EventKind::kHotkey, [this](const Event& event) {
    // Every hotkey event goes to both delivery and search, delivery first.
    delivery.OnHotkey(event.value);
    search.OnHotkey(event.value);
  });

  // A left click on a row delivers it; the group is the clicked list's, which need not be the
  // current group. "<" on the row action bar pastes without sending.
  for (int number = 1; number <= kGroupCount; ++number) {
    // `number` is captured by value, so each list's handler keeps its own group after the loop
    // variable moves on.
    widgets.On(phrases.Group(number).list, EventKind::kClicked, [this, number](const Event& event) {
      // When StoredEntryAt finds nothing for this group and row, the click does nothing.
      if (const std::optional<EntryRef> entry = delivery.StoredEntryAt(number, event.value)) {
        delivery.DeliverEntry(*entry);
      }
    });
  }
  // The row the user selected in the current group, whose action bar holds "<".
  widgets.On(widgets.Require("超级按钮_贴入"), EventKind::kClicked, [this](const Event&) {
    const PhraseGroup& group = phrases.Current();
    // A current group with no list has no selection to paste.
    if (group.list == kNoControl) return;
    // The row comes from the list's own selection, not from the button's event.
    const int row = widgets.Get(group.list).selection;
    if (const std::optional<EntryRef> entry = delivery.StoredEntryAt(group.number, row)) {
      delivery.PasteOnly(*entry);
    }
  });

  const ControlId emoticonButton = widgets.Require("超级按钮_表情");
  const ControlId settingsButton = widgets.Require("超级按钮_设置");
  widgets.On(emoticonButton, EventKind::kClicked,
             [this, emoticonButton](const Event&) { ShowOtherPage(kEmoticonPage, emoticonButton); });
  widgets.On(settingsButton, EventKind::kClicked,
             [this, settingsButton](const Event&) { ShowOtherPage(kSettingsPage, settingsButton); });

  // Placement: the window's moves arm edge hiding; the pointer entering reveals a collapsed window.
  widgets.On(window, EventKind::kMoved, [this](const Event&) { placement.OnWindowMoved(); });
  widgets.On(window, EventKind::kMouseEnter, [this](const Event&) { placement.RevealIfCollapsed(); });
  // The subsystems wire their own controls after the window-level handlers, in the order they were
  // built.
  placement.WireAppearance();
  placement.WireRunModes();
  placement.WirePageScrolling();
  phrases.Wire();
  delivery.Wire();
  emoticons.Wire();
  search.Wire();
  net.Wire();
  maintenance.Wire();
  // SetDataFolder is private, so Maintenance is given this hook to move the data folder.
  maintenance.setDataFolder = [this](const GbText& folder) { SetDataFolder(folder); };
}

void Application::OnExitCommand() {
  // Hotkeys are released before the window is destroyed.
  delivery.ReleaseHotkeys();
  search.ReleaseHotkey();
  ports.window.DestroyOwnWindow();
}

void Application::OnDestroy() {
  delivery.RestoreClipboardOfInterruptedDelivery();  // the process ends right here
  // The tray icon is removed before the process ends.
  widgets.RemoveTrayIcon();
  ports.window.EndProcess(0);
}

}  // namespace quillo
