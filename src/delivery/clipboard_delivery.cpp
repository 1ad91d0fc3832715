#include "delivery/clipboard_delivery.h"

#include <string>

#include "core/diagnostic_log.h"
#include "delivery/clipboard_formats.h"
#include "delivery/delivery.h"
#include "delivery/keys.h"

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

ClipboardDelivery::ClipboardDelivery(Delivery& delivery)
    : delivery_(delivery),
      offer_(delivery.desktop),
      snapshot_(SavedClipboard(delivery.desktop)),
      inFlight_(delivery, snapshot_) {}

bool ClipboardDelivery::Offer(const ClipboardContent& content) {
  if (offer_.Offer(content)) return true;
  RestoreUsersClipboard(delivery_.desktop, snapshot_);
  delivery_.tips.ShowTip(TipKind::kRefusal, "剪贴板被占用，未发送~", 3);
  return false;
}

bool ClipboardDelivery::Paste(bool send) {
  Desktop& desktop = delivery_.desktop;
  desktop.ProcessPendingEvents();
  offer_.PasteComing();
  desktop.PressKeys(kPasteKeys);
  const std::uint64_t pasted = desktop.TickCount();
  desktop.WaitProcessingEvents(30);
  desktop.ProcessPendingEvents();
  const int waited = static_cast<int>(desktop.TickCount() - pasted);
  if (!desktop.WaitProcessingEventsUntil(delivery_.pasteReadBoundMs - waited,
                                         [this] { return offer_.ChatHasRead(); })) {
    RestoreUsersClipboard(desktop, snapshot_);
    LogFailure("聊天窗口读取粘贴", std::to_string(delivery_.pasteReadBoundMs) + " ms 内未读取");
    delivery_.tips.ShowTip(TipKind::kRefusal, kNotReadTip, 3);
    return false;
  }
  // Read now: a send mode changed during the waits holds for this delivery.
  if (send) {
    const std::vector<int> keys = SendKeys(delivery_.SendMode());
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
