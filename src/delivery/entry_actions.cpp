#include "delivery/entry_actions.h"

#include "core/file.h"
#include "delivery/delivery.h"
#include "delivery/delivery_in_flight.h"
#include "delivery/keys.h"
#include "delivery/web_address.h"

namespace quillo {
namespace {

// The clipboard stayed busy: pasting now would paste (and send) what the user copied.
void ClipboardWriteFailed(Delivery& delivery, const ClipboardSnapshot& snapshot) {
  RestoreUsersClipboard(delivery.desktop, snapshot);
  delivery.tips.ShowTip(TipKind::kRefusal, "剪贴板被占用，未发送~", 3);
}

// Ctrl+V, then the send mode's key when `send`, then the user's clipboard back.
void PastePressingSend(Delivery& delivery, const ClipboardSnapshot& snapshot, bool send) {
  Desktop& desktop = delivery.desktop;
  desktop.ProcessPendingEvents();
  desktop.PressKeys(kPasteKeys);
  desktop.WaitProcessingEvents(30);
  desktop.ProcessPendingEvents();
  // Read now: a send mode changed during the waits holds for this delivery.
  if (send) {
    const std::vector<int> keys = SendKeys(delivery.SendMode());
    if (!keys.empty()) desktop.PressKeys(keys);
  }
  desktop.WaitProcessingEvents(50);
  RestoreUsersClipboard(desktop, snapshot);
}

}  // namespace

void PasteAndSend(Delivery& delivery, const ClipboardSnapshot& snapshot, bool send) {
  delivery.desktop.WaitProcessingEvents(30);
  PastePressingSend(delivery, snapshot, send);
}

void PasteNowAndSend(Delivery& delivery, const ClipboardSnapshot& snapshot) {
  PastePressingSend(delivery, snapshot, true);
}

void DeliverText(Delivery& delivery, const EntryRef& entry, bool send) {
  ClipboardSnapshot snapshot;
  SaveClipboard(delivery.desktop, snapshot);
  const DeliveryInFlight inFlight(delivery, snapshot);
  delivery.desktop.WaitProcessingEvents(30);
  delivery.desktop.ProcessPendingEvents();
  const std::optional<GbText> text = ReadEntryContent(delivery, entry);
  if (!text) return;
  if (!SetClipboardText(delivery.desktop, *text)) return ClipboardWriteFailed(delivery, snapshot);
  PasteAndSend(delivery, snapshot, send);
}

void SendFile(Delivery& delivery, const EntryRef& entry, bool send) {
  delivery.desktop.WaitProcessingEvents(30);
  delivery.desktop.ProcessPendingEvents();
  ClipboardSnapshot snapshot;
  SaveClipboard(delivery.desktop, snapshot);
  const DeliveryInFlight inFlight(delivery, snapshot);
  const std::optional<GbText> path = ReadEntryContent(delivery, entry);
  if (!path) return;
  if (!PathExists(*path)) {
    MarkEntryInvalid(delivery, entry, "文件不存在，发送失败！");
    return;
  }
  // An existing path holds no line break (file names cannot), so it is a list of one.
  if (!SetClipboardFileList(delivery.desktop, {*path})) return ClipboardWriteFailed(delivery, snapshot);
  PasteAndSend(delivery, snapshot, send);
}

void OpenEntryFile(Delivery& delivery, const EntryRef& entry) {
  const std::optional<GbText> path = ReadEntryContent(delivery, entry);
  if (!path) return;
  if (!PathExists(*path)) {
    MarkEntryInvalid(delivery, entry, "文件不存在，打开失败！");
    return;
  }
  delivery.desktop.ShellOpen(*path, ShowMode::kNormal);
}

void OpenWebPage(Delivery& delivery, const EntryRef& entry) {
  const std::optional<GbText> address = ReadEntryContent(delivery, entry);
  if (!address) return;
  if (!IsWebAddress(*address)) {
    delivery.tips.ShowTip(TipKind::kRefusal, "网址无效，打开失败！", 3);
    return;
  }
  delivery.desktop.ShellOpen(*address, ShowMode::kNormal);
}

void TypePassword(Delivery& delivery, const EntryRef& entry) {
  const std::optional<GbText> password = ReadEntryContent(delivery, entry);
  if (password) delivery.desktop.TypeText(*password);
}

}  // namespace quillo
