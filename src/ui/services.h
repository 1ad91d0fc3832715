// The services every subsystem is handed: the desktop's capabilities, the widgets port, the tip
// box, the settings file, the data folder's files, the window's activation and the page switch.
// The composition root owns them; subsystems hold this by value (it holds references).
#pragma once

#include "ui/window_activation.h"
#include "core/storage/data_folder.h"
#include "core/ports/desktop_ports.h"
#include "core/storage/record_store.h"
#include "core/storage/settings_file.h"
#include "ui/page_switch.h"
#include "ui/tip_box.h"
#include "ui/widgets.h"

namespace quillo {

// The record stores' password is a setting, so it is never fixed in the program alone.
inline constexpr char kStorePasswordSection[] = "基本配置";
inline constexpr char kStorePasswordKey[] = "存储密码";
inline constexpr char kDefaultStorePassword[] = "317mqk9";

// The desktop's capabilities are its own members (services.clipboard, services.loop, ...).
struct Services : DesktopPorts {
  Widgets& widgets;
  TipBox& tips;
  SettingsFile& settings;
  const DataFiles& files;
  WindowActivation& activation;
  PageSwitch& pages;

  GbText StorePassword() const {
    return settings.ReadSetting(kStorePasswordSection, kStorePasswordKey, kDefaultStorePassword);
  }
  // A control that must exist (see Widgets::Require).
  ControlId Control(std::string_view name) const { return widgets.Require(name); }
  // Writes one setting; a failure is left in the diagnostic log, the action goes on.
  void SaveSetting(std::string_view section, std::string_view key, std::string_view value);
};

}  // namespace quillo
