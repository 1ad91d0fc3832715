// F1-F10: the first ten entries of group one, from any program.
#include "delivery/delivery.h"

namespace quillo {
namespace {

constexpr char kHotkeySection[] = "快捷键";
constexpr char kHotkeyKey[] = "快捷启用";
constexpr char kOn[] = "开启";
constexpr char kOff[] = "不开启";
constexpr char kHotkeyBox[] = "选择框_快捷键";

}  // namespace

// A key another program holds leaves its slot 0 and the others still work.
void Delivery::RegisterHotkeys() {
  for (int slot = 0; slot < kHotkeyCount; ++slot) {
    // Each slot is registered again. A failed key yields 0, which OnHotkey never matches.
    hotkeyIds_[slot] = services_.keyboard.RegisterHotkey(FunctionKey(slot));
  }
}

void Delivery::OnHotkeyBoxClicked() {
  // Unchecking goes through TurnHotkeysOff, which releases the keys and saves "不开启".
  if (!services_.widgets.Get(services_.Control(kHotkeyBox)).checked) {
    TurnHotkeysOff();
    return;
  }
  hotkeysOn_ = true;
  RegisterHotkeys();
  services_.SaveSetting(kHotkeySection, kHotkeyKey, kOn);
}

void Delivery::RestoreHotkeys() {
  // Any value other than "开启", a missing one included, leaves the keys off and the box unchecked.
  if (services_.settings.ReadSetting(kHotkeySection, kHotkeyKey) != kOn) return;
  hotkeysOn_ = true;
  RegisterHotkeys();
  services_.widgets.SetChecked(services_.Control(kHotkeyBox), true);
}

void Delivery::TurnHotkeysOff() {
  hotkeysOn_ = false;
  services_.widgets.SetChecked(services_.Control(kHotkeyBox), false);
  ReleaseHotkeys();
  services_.SaveSetting(kHotkeySection, kHotkeyKey, kOff);
}

void Delivery::ReleaseHotkeys() {
  for (int& id : hotkeyIds_) {
    // Slots already at 0 are not released, but every slot ends at 0.
    if (id != 0) services_.keyboard.UnregisterHotkey(id);
    id = 0;
  }
}

void Delivery::OnHotkey(int id) {
  // 0 marks an unregistered slot, so it must never match a pressed key.
  if (id <= 0) return;
  for (int slot = 0; slot < kHotkeyCount; ++slot) {
    if (hotkeyIds_[slot] != id) continue;
    const PhraseGroup& group = phrases_.Group(1);
    // F(slot+1) needs that many entries: with 3 entries, F4 (slot 3) does nothing.
    if (group.entryCount <= slot) return;
    // Read from the store, not the list, so the delivered content is the stored one.
    const std::optional<EntryRef> entry = StoredEntryAt(1, slot);
    if (!entry) return;
    // The row shows selected while it goes.
    services_.widgets.SetSelection(group.list, slot);
    DeliverEntry(*entry);
    // -1 clears the selection once the delivery has returned.
    services_.widgets.SetSelection(group.list, -1);
    return;
  }
}

}  // namespace quillo
