#include "emoticons/custom_emoticons.h"

#include <string>

#include "core/file.h"

namespace quillo {
namespace {

constexpr char kEditModeButton[] = "超级按钮_自定义图片删除";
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

Emoticons::Emoticons(const Shared& shared, Placement& placementOfWindow)
    : Shared(shared), placement(placementOfWindow) {
  pages.OnShown([this](int) { LeaveEditMode(); });
}

void Emoticons::LoadCustomEmoticons() {
  const GbText& path = files.emoticons;
  if (!PathExists(path)) {
    CreateEmoticonStore(path, StorePassword());
    return;
  }
  std::optional<RecordStore> store = RecordStore::Open(path, true, StorePassword());
  if (!store) return;
  desktop.ProcessPendingEvents();
  for (int slot = 1; slot <= kCustomSlotCount && slot <= store->RecordCount(); ++slot) {
    if (!store->GoTo(slot)) continue;
    const std::string format = store->ReadBytes(2).value_or("");
    if (format.empty()) continue;
    std::string picture = store->ReadBytes(3).value_or("");
    WriteFileAtomically(CustomEmoticonTempPath(desktop, slot, format), picture);
    widgets.SetPicture(widgets.FindByTag(kFirstCustomPictureTag - 1 + slot), std::move(picture));
  }
}

void Emoticons::LeaveEditMode() {
  if (!editMode_) return;
  editMode_ = false;
  placement.ResumePlacementTimers();
  for (int slot = 1; slot <= kCustomSlotCount; ++slot) {
    widgets.SetVisible(widgets.FindByTag(kFirstEditButtonTag - 1 + slot), false);
  }
  widgets.SetCaption(Control(kEditModeButton), kNormalCaption);
}

}  // namespace quillo
