#include "delivery/entry_actions.h"

#include <string>

#include "core/diagnostic_log.h"
#include "core/file.h"
#include "delivery/clipboard_formats.h"
#include "delivery/delivery.h"
#include "delivery/delivery_in_flight.h"
#include "delivery/keys.h"
#include "delivery/web_address.h"

namespace quillo {
namespace {

constexpr char kNotReadTip[] = "聊天窗口没有接收粘贴，未发送任何内容~";

// The clipboard stayed busy: pasting now would paste (and send) what the user copied.
void ClipboardWriteFailed(Delivery& delivery, const ClipboardSnapshot& snapshot) {
  RestoreUsersClipboard(delivery.desktop, snapshot);
  delivery.tips.ShowTip(TipKind::kRefusal, "剪贴板被占用，未发送~", 3);
}

// Ctrl+V; once the chat has read the paste, the send mode's key when `send`; 50 ms later the
// user's clipboard back. The send key never comes before 30 ms after Ctrl+V. A chat that has
// not read the paste by the bound gets no send key: the user's clipboard goes back and the tip
// says nothing was sent.
bool PastePressingSend(Delivery& delivery, const ClipboardSnapshot& snapshot,
                       PasteOffer& offer, bool send) {
  Desktop& desktop = delivery.desktop;
  desktop.ProcessPendingEvents();
  offer.PasteComing();
  desktop.PressKeys(kPasteKeys);
  const std::uint64_t pasted = desktop.TickCount();
  desktop.WaitProcessingEvents(30);
  desktop.ProcessPendingEvents();
  const int waited = static_cast<int>(desktop.TickCount() - pasted);
  if (!desktop.WaitProcessingEventsUntil(delivery.pasteReadBoundMs - waited,
                                         [&offer] { return offer.ChatHasRead(); })) {
    RestoreUsersClipboard(desktop, snapshot);
    LogFailure("聊天窗口读取粘贴", std::to_string(delivery.pasteReadBoundMs) + " ms 内未读取");
    delivery.tips.ShowTip(TipKind::kRefusal, kNotReadTip, 3);
    return false;
  }
  // Read now: a send mode changed during the waits holds for this delivery.
  if (send) {
    const std::vector<int> keys = SendKeys(delivery.SendMode());
    if (!keys.empty()) desktop.PressKeys(keys);
  }
  desktop.WaitProcessingEvents(50);
  RestoreUsersClipboard(desktop, snapshot);
  return true;
}

}  // namespace

bool PasteAndSend(Delivery& delivery, const ClipboardSnapshot& snapshot, PasteOffer& offer,
                  bool send) {
  delivery.desktop.WaitProcessingEvents(30);
  return PastePressingSend(delivery, snapshot, offer, send);
}

bool PasteNowAndSend(Delivery& delivery, const ClipboardSnapshot& snapshot, PasteOffer& offer) {
  return PastePressingSend(delivery, snapshot, offer, true);
}

bool DeliverText(Delivery& delivery, const EntryRef& entry, bool send) {
  PasteOffer offer(delivery.desktop);
  ClipboardSnapshot snapshot;
  SaveClipboard(delivery.desktop, snapshot);
  const DeliveryInFlight inFlight(delivery, snapshot);
  delivery.desktop.WaitProcessingEvents(30);
  delivery.desktop.ProcessPendingEvents();
  if (!offer.Offer(TextFormats(entry.stored.content))) {
    ClipboardWriteFailed(delivery, snapshot);
    return true;
  }
  return PasteAndSend(delivery, snapshot, offer, send);
}

bool SendFile(Delivery& delivery, const EntryRef& entry, bool send) {
  PasteOffer offer(delivery.desktop);
  delivery.desktop.WaitProcessingEvents(30);
  delivery.desktop.ProcessPendingEvents();
  ClipboardSnapshot snapshot;
  SaveClipboard(delivery.desktop, snapshot);
  const DeliveryInFlight inFlight(delivery, snapshot);
  const GbText& path = entry.stored.content;
  if (!PathExists(path)) {
    MarkEntryInvalid(delivery, entry, "文件不存在，发送失败！");
    return true;
  }
  // An existing path holds no line break (file names cannot), so it is a list of one.
  const bool readerUsesCodePage936 = delivery.desktop.AnsiCodePage() == 936;
  if (!offer.Offer({{kFileListFormat, "", DropFilesBlock({path}, readerUsesCodePage936)}})) {
    ClipboardWriteFailed(delivery, snapshot);
    return true;
  }
  return PasteAndSend(delivery, snapshot, offer, send);
}

void OpenEntryFile(Delivery& delivery, const EntryRef& entry) {
  const GbText& path = entry.stored.content;
  if (!PathExists(path)) {
    MarkEntryInvalid(delivery, entry, "文件不存在，打开失败！");
    return;
  }
  delivery.desktop.ShellOpen(path, ShowMode::kNormal);
}

void OpenWebPage(Delivery& delivery, const EntryRef& entry) {
  const GbText& address = entry.stored.content;
  if (!IsWebAddress(address)) {
    delivery.tips.ShowTip(TipKind::kRefusal, "网址无效，打开失败！", 3);
    return;
  }
  delivery.desktop.ShellOpen(address, ShowMode::kNormal);
}

void TypePassword(Delivery& delivery, const EntryRef& entry) {
  delivery.desktop.TypeText(entry.stored.content);
}

}  // namespace quillo
