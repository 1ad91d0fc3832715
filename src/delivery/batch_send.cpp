// Batch send: every entry of the batch group, top to bottom, each as a row click would.
#include <string>

#include "delivery/delivery.h"

namespace quillo {
namespace {

constexpr char kBatchSection[] = "分组配置";
constexpr char kBatchKey[] = "妙语连珠";
constexpr char kBatchButton[] = "超级按钮_妙语连珠";
constexpr char kBatchBox[] = "选择框_妙语连珠";
constexpr char kBatchGroupCombo[] = "组合框4";

}  // namespace

void Delivery::StoreBatchGroup() {
  services_.SaveSetting(kBatchSection, kBatchKey, std::to_string(batchGroup_));
}

void Delivery::MirrorBatchButton(int page) {
  const bool batchPage = batchGroup_ != 0 && page == kFirstGroupPage + batchGroup_ - 1;
  services_.widgets.SetVisible(services_.Control(kBatchButton), batchPage && !batchRunning_);
}

void Delivery::RunBatchSend() {
  Widgets& widgets = services_.widgets;
  // The button shows only on the batch group's page, so the current group is the batch group.
  // Copied: a page switch during the batch does not change the list being sent.
  const PhraseGroup group = phrases_.Current();
  if (group.list == kNoControl) return;
  batchRunning_ = true;
  MirrorBatchButton(services_.pages.Current());
  phrases_.HoldSelection(group.number, true);
  const int count = group.entryCount;
  for (int row = 0; row < count; ++row) {
    const std::optional<EntryRef> entry = StoredEntryAt(group.number, row);
    if (!entry) continue;
    widgets.SetSelection(group.list, row);  // shows which entry goes
    // A chat that did not take a paste pastes whatever the clipboard holds once it gets to
    // it; each further entry would add one more: the batch ends there.
    if (!DeliverEntry(*entry)) break;
    services_.loop.ProcessPendingEvents();
    services_.loop.WaitProcessingEvents(100);
  }
  widgets.SetSelection(group.list, -1);
  phrases_.HoldSelection(group.number, false);
  batchRunning_ = false;
  MirrorBatchButton(services_.pages.Current());
}

void Delivery::OnBatchBoxClicked() {
  const Widgets& widgets = services_.widgets;
  if (widgets.Get(services_.Control(kBatchBox)).checked) {
    batchGroup_ = widgets.Get(services_.Control(kBatchGroupCombo)).selection + 1;
  } else {
    batchGroup_ = 0;
  }
  StoreBatchGroup();
}

void Delivery::OnBatchGroupChosen() {
  // With batch send off the choice waits in the combo until the box is checked.
  if (batchGroup_ == 0) return;
  const int selection = services_.widgets.Get(services_.Control(kBatchGroupCombo)).selection;
  if (selection < 0 || selection >= kGroupCount) return;
  batchGroup_ = selection + 1;
  StoreBatchGroup();
}

void Delivery::RestoreBatchGroup() {
  batchGroup_ = services_.settings.ReadSettingInt(kBatchSection, kBatchKey, "0");
  if (batchGroup_ < 0 || batchGroup_ > kGroupCount) batchGroup_ = 0;
  if (batchGroup_ == 0) return;
  services_.widgets.SetChecked(services_.Control(kBatchBox), true);
  services_.widgets.SetSelection(services_.Control(kBatchGroupCombo), batchGroup_ - 1);
}

}  // namespace quillo
