#include "emoticons/custom_emoticons.h"

#include <string>

#include "core/application.h"
#include "core/file.h"
#include "placement/run_modes.h"

namespace quillo {
namespace {

constexpr char kEditModeButton[] = "超级按钮_自定义图片删除";
constexpr char kEditingCaption[] = "完 成";
constexpr char kNormalCaption[] = "编 辑";
constexpr int kFirstEditButtonTag = 351;

void CreateEmoticonStore(const GbText& path, const GbText& password) {
  if (!RecordStore::Create(path, EmoticonTableFields())) return;
  std::optional<RecordStore> store = RecordStore::Open(path, false, "");
  if (!store) return;
  for (int slot = 1; slot <= kCustomSlotCount; ++slot) {
    store->Append({slot, std::string(), std::string()});
  }
  store->SetPassword(password);
}

}  // namespace

GbText CustomEmoticonTempPath(Desktop& desktop, int slot, std::string_view format) {
  return desktop.FolderPath(SpecialFolder::kTemp) + "Quillo" +
         std::to_string(kFirstCustomPictureTag - 1 + slot) + "." + GbText(format);
}

void LoadCustomEmoticons(Application& app) {
  const GbText& path = app.files.emoticons;
  if (!PathExists(path)) {
    CreateEmoticonStore(path, app.StorePassword());
    return;
  }
  std::optional<RecordStore> store = RecordStore::Open(path, true, app.StorePassword());
  if (!store) return;
  app.desktop.ProcessPendingEvents();
  for (int slot = 1; slot <= kCustomSlotCount && slot <= store->RecordCount(); ++slot) {
    if (!store->GoTo(slot)) continue;
    const std::string format = store->ReadBytes(2).value_or("");
    if (format.empty()) continue;
    std::string picture = store->ReadBytes(3).value_or("");
    WriteFileAtomically(CustomEmoticonTempPath(app.desktop, slot, format), picture);
    app.widgets.SetPicture(app.widgets.FindByTag(kFirstCustomPictureTag - 1 + slot),
                           std::move(picture));
  }
}

bool InCustomEmoticonEditMode(const Application& app) {
  return app.widgets.Get(app.Control(kEditModeButton)).caption == kEditingCaption;
}

void LeaveCustomEmoticonEditMode(Application& app) {
  if (!InCustomEmoticonEditMode(app)) return;
  ResumePlacementTimers(app);
  for (int slot = 1; slot <= kCustomSlotCount; ++slot) {
    app.widgets.SetVisible(app.widgets.FindByTag(kFirstEditButtonTag - 1 + slot), false);
  }
  app.widgets.SetCaption(app.Control(kEditModeButton), kNormalCaption);
}

}  // namespace quillo
