// The process-wide state and the start-up and shutdown of the program, written against the
// desktop port so the same sequence runs in the product and in the native tests.
#pragma once

#include <memory>

#include "core/data_folder.h"
#include "core/desktop.h"
#include "core/record_store.h"
#include "core/settings_file.h"

namespace quillo {

inline constexpr char kInstanceMarkerName[] = "quillo";
// The record stores' password is a setting, so it is never fixed in the program alone.
inline constexpr char kStorePasswordSection[] = "基本配置";
inline constexpr char kStorePasswordKey[] = "存储密码";
inline constexpr char kDefaultStorePassword[] = "317mqk9";

class Application {
 public:
  explicit Application(Desktop& desktop);

  // The window has been created. Returns false when another instance runs: the caller then
  // destroys the window and the process ends with exit code 0.
  bool OnCreated();
  // The window is about to be destroyed.
  void OnDestroy();

  const DataFiles& Files() const { return files_; }
  GbText StorePassword() const;
  SettingsFile& Settings() { return settings_; }
  OpenStores& Stores() { return stores_; }

 private:
  Desktop& desktop_;
  DataFiles files_;
  SettingsFile settings_;
  OpenStores stores_;
};

}  // namespace quillo
