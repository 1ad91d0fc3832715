#include "delivery/clipboard_delivery.h"

#include <string>

#include "core/diagnostic_log.h"

namespace quillo {
namespace {

constexpr char kNotReadTip[] = "聊天窗口没有接收粘贴，未发送任何内容~";

// Saved before the delivery counts as running, so that a quit restores this snapshot.
ClipboardSnapshot SavedClipboard(Desktop& desktop) {
  ClipboardSnapshot snapshot;
  SaveClipboard(desktop, snapshot);
  return snapshot;
}

}  // namespace

ClipboardDelivery::ClipboardDelivery(Desktop& desktop, TipBox& tips, const PasteRules& rules,
                                     DeliveriesInFlight& running)
    : desktop_(desktop),
      tips_(tips),
      rules_(rules),
      offer_(desktop),
      snapshot_(SavedClipboard(desktop)),
      inFlight_(running, snapshot_) {}

bool ClipboardDelivery::Offer(const ClipboardContent& content) {
  if (offer_.Offer(content)) return true;
  RestoreUsersClipboard(desktop_, snapshot_);
  tips_.ShowTip(TipKind::kRefusal, "剪贴板被占用，未发送~", 3);
  return false;
}

bool ClipboardDelivery::Paste(bool send) {
  Desktop& desktop = desktop_;
  desktop.ProcessPendingEvents();
  offer_.PasteComing();
  desktop.PressKeys(kPasteKeys);
  const std::uint64_t pasted = desktop.TickCount();
  desktop.WaitProcessingEvents(30);
  desktop.ProcessPendingEvents();
  const int waited = static_cast<int>(desktop.TickCount() - pasted);
  if (!desktop.WaitProcessingEventsUntil(rules_.readBoundMs - waited,
                                         [this] { return offer_.ChatHasRead(); })) {
    RestoreUsersClipboard(desktop, snapshot_);
    LogFailure("聊天窗口读取粘贴", std::to_string(rules_.readBoundMs) + " ms 内未读取");
    tips_.ShowTip(TipKind::kRefusal, kNotReadTip, 3);
    return false;
  }
  // Read now: a send mode changed during the waits holds for this delivery.
  if (send) {
    const std::vector<int> keys = SendKeys(rules_.sendMode);
    if (!keys.empty()) desktop.PressKeys(keys);
  }
  desktop.WaitProcessingEvents(50);
  RestoreUsersClipboard(desktop, snapshot_);
  return true;
}

void SettleBeforePaste(Desktop& desktop) {
  desktop.WaitProcessingEvents(30);
  desktop.ProcessPendingEvents();
}

}  // namespace quillo
