// The creation sequence and the start-up timer, in their fixed order: later steps rely on what
// earlier ones set.
#include "app/application.h"
#include "core/storage/diagnostic_log.h"
#include "placement/start_place.h"

namespace quillo {

bool Application::OnCreated() {
  // 1. One instance only: the running one comes forward instead.
  if (ports.window.InstanceMarkerExists(kInstanceMarkerName)) {
    ports.window.CallRunningInstanceForward(kInstanceMarkerName);
    return false;
  }
  ports.window.CreateInstanceMarker(kInstanceMarkerName);

  // 2-3. Size, centre, and never take the focus on a click.
  ports.window.PlaceOwnWindow(StartPlace(ports.window.Screen(), ports.window.WorkArea()));
  activation.MakeNonActivating();

  // 4-5. The data folder and its files.
  SetDataFolder(ResolveDataFolder(ports.shell));
  maintenance.ShowDataFolder();  // Maintenance: the path in its edit, the release button's caption

  placement.RestoreTransparency();    // 6
  phrases.PaintListBackgrounds();     // 7-8: the lists' background
  phrases.StartFillingGroupLists();   // 9
  delivery.RestoreHotkeys();          // 10
  search.RestoreHotkey();
  placement.RestoreTheme();           // 11
  // 12. Pointer enter and leave come from the widgets backend for every control.
  placement.RestoreDisplayName();     // 13
  phrases.RestoreGroups();            // 14
  delivery.RestoreBatchGroup();       // 15
  phrases.SelectInitialGroup();       // 16

  // 17. What the steps queued; the tray icon follows once the window has shown (OnShown).
  ports.loop.ProcessPendingEvents();
  return true;
}

void Application::OnShown() {
  widgets.ShowTrayIcon(kTrayTooltip);  // 17, the tray icon
  maintenance.ShowAddressCodes();      // the about page's codes
}

void Application::SetDataFolder(const GbText& folder) {
  files = DataFilesIn(folder);
  settings.SetPath(files.settings);
  SetDiagnosticLogPath(files.folder + kDiagnosticLogFileName);
}

void Application::OnStartupTimer() {
  emoticons.LoadCustomEmoticons();   // 1
  ports.loop.ProcessPendingEvents();    // 2
  delivery.RestoreSendMode();        // 3
  placement.RestoreChatPrograms();   // 4
  placement.RestoreRunMode();        // 5: after the chat programs, so attach mode finds them
  maintenance.RestoreAutoStart();    // 6
  widgets.SetPeriod(widgets.Require("时钟_启动任务"), 0);  // 7: once per process
  activation.MakeNonActivating();    // 8
}

}  // namespace quillo
