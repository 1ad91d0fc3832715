#include "delivery/entry_actions.h"

#include <string>

#include "core/file.h"
#include "delivery/clipboard_delivery.h"
#include "delivery/clipboard_formats.h"
#include "delivery/delivery.h"
#include "delivery/web_address.h"

namespace quillo {

bool DeliverText(Delivery& delivery, const EntryRef& entry, bool send) {
  ClipboardDelivery paste(delivery);
  SettleBeforePaste(delivery.desktop);
  if (!paste.Offer(TextFormats(entry.stored.content))) return true;
  SettleBeforePaste(delivery.desktop);
  return paste.Paste(send);
}

bool SendFile(Delivery& delivery, const EntryRef& entry, bool send) {
  ClipboardDelivery paste(delivery);
  SettleBeforePaste(delivery.desktop);
  const GbText& path = entry.stored.content;
  if (!PathExists(path)) {
    MarkEntryInvalid(delivery, entry, "文件不存在，发送失败！");
    return true;
  }
  // An existing path holds no line break (file names cannot), so it is a list of one.
  const bool readerUsesCodePage936 = delivery.desktop.AnsiCodePage() == 936;
  if (!paste.Offer({{kFileListFormat, "", DropFilesBlock({path}, readerUsesCodePage936)}})) {
    return true;
  }
  SettleBeforePaste(delivery.desktop);
  return paste.Paste(send);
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
