// The program's composition root: it owns the shared services and the subsystems, runs the
// creation sequence when the window exists and the one-shot start-up timer a second later,
// wires the controls' events to the subsystems' operations, and handles exit and destruction.
// Written against the desktop's capabilities and the widgets port, so the same program runs in
// the product and in native tests.
#pragma once

#include "ui/window_activation.h"
#include "core/storage/data_folder.h"
#include "core/ports/desktop_ports.h"
#include "core/storage/record_store.h"
#include "core/storage/settings_file.h"
#include "delivery/delivery.h"
#include "emoticons/emoticons.h"
#include "maintenance/maintenance.h"
#include "net/net_services.h"
#include "phrases/phrase_library.h"
#include "placement/placement.h"
#include "search/search.h"
#include "ui/page_switch.h"
#include "ui/tip_box.h"
#include "ui/widgets.h"

namespace quillo {

inline constexpr char kInstanceMarkerName[] = "Quillo.8d3f6a1c-52e4-4b9a-a7f0-3c61e92b5d47";
inline constexpr char kTrayTooltip[] = "Quillo - V1.0.2.0\r\n\r\n单击 切换为悬浮显示\r\n右击 切换窗口运行模式";

class Application {
 public:
  Application(const DesktopPorts& ports, Widgets& widgets);

  // The window and its controls exist. Returns false when another instance runs: the caller
  // then destroys the window and the process ends with exit code 0.
  bool OnCreated();
  // The window has shown and painted: what nothing on screen needed before.
  void OnShown();
  void OnStartupTimer();
  // The tray menu's "退出程序".
  void OnExitCommand();
  // The window is being destroyed.
  void OnDestroy();

  // The shared services, in the order they are made.
  DesktopPorts ports;
  Widgets& widgets;
  TipBox tips;
  DataFiles files;
  SettingsFile settings;
  WindowActivation activation;
  PageSwitch pages;

  // The subsystems, each above the ones before it.
  Placement placement;
  PhraseLibrary phrases;
  Delivery delivery;
  Emoticons emoticons;
  Search search;
  NetServices net;  // Network: update check and feedback
  Maintenance maintenance;

 private:
  Services HandedServices();
  void WireEvents();
  // The data folder becomes `folder`: its files (which the subsystems read their paths from),
  // the settings file and the diagnostic log follow. At start-up and when the folder moves.
  void SetDataFolder(const GbText& folder);
  void ShowOtherPage(int page, ControlId button);
};

}  // namespace quillo
