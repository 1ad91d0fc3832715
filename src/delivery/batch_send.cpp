#include "delivery/batch_send.h"

#include <string>

#include "delivery/deliver_entry.h"
#include "delivery/delivery.h"

namespace quillo {
namespace {

constexpr char kBatchSection[] = "分组配置";
constexpr char kBatchKey[] = "妙语连珠";

ControlId BatchButton(const Delivery& delivery) { return delivery.Control("超级按钮_妙语连珠"); }

void StoreBatchGroup(Delivery& delivery) {
  delivery.Store(kBatchSection, kBatchKey, std::to_string(delivery.batchGroup));
}

}  // namespace

void MirrorBatchButton(Delivery& delivery, int page) {
  const bool batchPage = delivery.batchGroup != 0 && page == kFirstGroupPage + delivery.batchGroup - 1;
  delivery.widgets.SetVisible(BatchButton(delivery), batchPage && !delivery.batchRunning);
}

void RunBatchSend(Delivery& delivery) {
  Widgets& widgets = delivery.widgets;
  // The button shows only on the batch group's page, so the current group is the batch group.
  // Copied: a page switch during the batch does not change the list being sent.
  const CurrentGroup group = delivery.phrases.Current();
  if (group.list == kNoControl) return;
  PhraseGroup& sent = delivery.phrases.Group(group.number);
  delivery.batchRunning = true;
  MirrorBatchButton(delivery, delivery.pages.Current());
  sent.selectionHeld = true;
  const int count = sent.entryCount;
  for (int row = 0; row < count; ++row) {
    const std::optional<EntryRef> entry = StoredEntryAt(delivery, group.number, row);
    if (!entry) continue;
    widgets.SetSelection(group.list, row);  // shows which entry goes
    // A chat that did not take a paste pastes whatever the clipboard holds once it gets to
    // it; each further entry would add one more: the batch ends there.
    if (!DeliverEntry(delivery, *entry)) break;
    delivery.desktop.ProcessPendingEvents();
    delivery.desktop.WaitProcessingEvents(100);
  }
  widgets.SetSelection(group.list, -1);
  sent.selectionHeld = false;
  delivery.batchRunning = false;
  MirrorBatchButton(delivery, delivery.pages.Current());
}

void OnBatchBoxClicked(Delivery& delivery) {
  if (delivery.widgets.Get(delivery.Control("选择框_妙语连珠")).checked) {
    delivery.batchGroup = delivery.widgets.Get(delivery.Control("组合框4")).selection + 1;
  } else {
    delivery.batchGroup = 0;
  }
  StoreBatchGroup(delivery);
}

void OnBatchGroupChosen(Delivery& delivery) {
  // With batch send off the choice waits in the combo until the box is checked.
  if (!delivery.widgets.Get(delivery.Control("选择框_妙语连珠")).checked) return;
  const int selection = delivery.widgets.Get(delivery.Control("组合框4")).selection;
  if (selection < 0 || selection >= kGroupCount) return;
  delivery.batchGroup = selection + 1;
  StoreBatchGroup(delivery);
}

void Delivery::RestoreBatchGroup() {
  batchGroup = settings.ReadSettingInt(kBatchSection, kBatchKey, "0");
  if (batchGroup < 0 || batchGroup > kGroupCount) batchGroup = 0;
  if (batchGroup == 0) return;
  widgets.SetChecked(Control("选择框_妙语连珠"), true);
  widgets.SetSelection(Control("组合框4"), batchGroup - 1);
}

}  // namespace quillo
