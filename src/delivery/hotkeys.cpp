#include "delivery/hotkeys.h"

#include "delivery/deliver_entry.h"
#include "delivery/delivery.h"

namespace quillo {
namespace {

constexpr char kHotkeySection[] = "快捷键";
constexpr char kHotkeyKey[] = "快捷启用";
constexpr char kOn[] = "开启";
constexpr char kOff[] = "不开启";

}  // namespace

void RegisterHotkeys(Desktop& desktop, HotkeyIds& ids) {
  for (int slot = 0; slot < kHotkeyCount; ++slot) {
    ids[slot] = desktop.RegisterHotkey(kFirstHotkeyVirtualKey + slot);
  }
}

void UnregisterHotkeys(Desktop& desktop, HotkeyIds& ids) {
  for (int& id : ids) {
    if (id != 0) desktop.UnregisterHotkey(id);
    id = 0;
  }
}

void OnHotkeyBoxClicked(Delivery& delivery) {
  if (!delivery.widgets.Get(delivery.Control("选择框_快捷键")).checked) {
    delivery.TurnHotkeysOff();
    return;
  }
  delivery.hotkeysOn = true;
  RegisterHotkeys(delivery.desktop, delivery.hotkeyIds);
  delivery.Store(kHotkeySection, kHotkeyKey, kOn);
}

void Delivery::RestoreHotkeys() {
  if (settings.ReadSetting(kHotkeySection, kHotkeyKey) != kOn) return;
  hotkeysOn = true;
  RegisterHotkeys(desktop, hotkeyIds);
  widgets.SetChecked(Control("选择框_快捷键"), true);
}

void Delivery::TurnHotkeysOff() {
  hotkeysOn = false;
  widgets.SetChecked(Control("选择框_快捷键"), false);
  ReleaseHotkeys();
  Store(kHotkeySection, kHotkeyKey, kOff);
}

void Delivery::ReleaseHotkeys() { UnregisterHotkeys(desktop, hotkeyIds); }

void Delivery::OnHotkey(int id) {
  if (id <= 0) return;
  for (int slot = 0; slot < kHotkeyCount; ++slot) {
    if (hotkeyIds[slot] != id) continue;
    const PhraseGroup& group = phrases.Group(1);
    if (group.entryCount <= slot) return;
    const std::optional<EntryRef> entry = StoredEntryAt(*this, 1, slot);
    if (!entry) return;
    // The row shows selected while it goes.
    widgets.SetSelection(group.list, slot);
    DeliverEntry(*this, *entry);
    widgets.SetSelection(group.list, -1);
    return;
  }
}

}  // namespace quillo
