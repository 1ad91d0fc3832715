#include "core/application.h"

#include "core/activation.h"

namespace quillo {
namespace {

constexpr int kWindowWidth = 304;
constexpr int kShortScreenHeight = 800;
constexpr int kShortWindowHeight = 552;
constexpr int kTallWindowHeight = 713;

}  // namespace

Application::Application(Desktop& desktop) : desktop_(desktop) {}

bool Application::OnCreated() {
  if (desktop_.InstanceMarkerExists(kInstanceMarkerName)) return false;
  desktop_.CreateInstanceMarker(kInstanceMarkerName);

  const ScreenSize screen = desktop_.Screen();
  const int height = screen.height <= kShortScreenHeight ? kShortWindowHeight : kTallWindowHeight;
  desktop_.PlaceOwnWindow({(screen.width - kWindowWidth) / 2, (screen.height - height) / 2,
                           kWindowWidth, height});
  MakeNonActivating(desktop_);

  files_ = DataFilesIn(ResolveDataFolder(desktop_));
  settings_.SetPath(files_.settings);
  return true;
}

void Application::OnDestroy() { stores_.CloseAll(); }

GbText Application::StorePassword() const {
  return settings_.ReadSetting(kStorePasswordSection, kStorePasswordKey, kDefaultStorePassword);
}

}  // namespace quillo
