/*
 * Runs one clipboard delivery as an object. Constructing it saves the user's clipboard and counts
 * it as in flight, Offer puts the content up, and Paste presses Ctrl+V, waits for the chat's read
 * and restores the clipboard. snapshot_ is declared before inFlight_, so it is filled before the
 * delivery counts as running. Every failure path puts the snapshot back before showing its tip.
 */
#include "delivery/clipboard_delivery.h"

#include <string>

#include "core/storage/diagnostic_log.h"

namespace quillo {
namespace {

constexpr char kNotReadTip[] = "聊天窗口没有接收粘贴，未发送任何内容~";

// Saved before the delivery counts as running, so that a quit restores this snapshot.
ClipboardSnapshot SavedClipboard(Clipboard& clipboard) {
  ClipboardSnapshot snapshot;
  SaveClipboard(clipboard, snapshot);
  return snapshot;
}

}  // namespace

ClipboardDelivery::ClipboardDelivery(const Services& services, const PasteRules& rules,
                                     DeliveriesInFlight& running)
    : loop_(services.loop),
      keyboard_(services.keyboard),
      clipboard_(services.clipboard),
      tips_(services.tips),
      rules_(rules),
      offer_(services.clipboard, services.others),
      snapshot_(SavedClipboard(services.clipboard)),
      inFlight_(running, snapshot_) {}

bool ClipboardDelivery::Offer(const ClipboardContent& content) {
  if (offer_.Offer(content)) return true;
  RestoreUsersClipboard(clipboard_, snapshot_);
  tips_.ShowTip(TipKind::kRefusal, "剪贴板被占用，未发送~", 3);
  return false;
}

bool ClipboardDelivery::Paste(bool send) {
  loop_.ProcessPendingEvents();
  offer_.PasteComing();
  keyboard_.PressKeys(kPasteKeys);
  const std::uint64_t pasted = loop_.TickCount();
  loop_.WaitProcessingEvents(30);
  loop_.ProcessPendingEvents();
  // The 30 ms settle counts against the read bound: with 2000 ms and 35 ms already gone, the wait
  // for the read gets 1965 ms.
  const int waited = static_cast<int>(loop_.TickCount() - pasted);
  if (!loop_.WaitProcessingEventsUntil(rules_.readBoundMs - waited,
                                       [this] { return offer_.ChatHasRead(); })) {
    RestoreUsersClipboard(clipboard_, snapshot_);
    LogFailure("聊天窗口读取粘贴", std::to_string(rules_.readBoundMs) + " ms 内未读取");
    tips_.ShowTip(TipKind::kRefusal, kNotReadTip, 3);
    return false;
  }
  // Read now: a send mode changed during the waits holds for this delivery.
  if (send) {
    // rules_ is a reference, so the send mode is taken here, after the read, not when the delivery
    // began.
    const std::vector<Key> keys = SendKeys(rules_.sendMode);
    if (!keys.empty()) keyboard_.PressKeys(keys);
  }
  loop_.WaitProcessingEvents(50);
  RestoreUsersClipboard(clipboard_, snapshot_);
  return true;
}

void SettleBeforePaste(EventLoop& loop) {
  loop.WaitProcessingEvents(30);
  loop.ProcessPendingEvents();
}

}  // namespace quillo
