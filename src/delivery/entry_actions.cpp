// The entry kinds: text and files through the clipboard, files and pages opened, passwords
// typed; and an entry whose file is gone marked so.
#include "core/storage/file.h"
#include "core/text/web_address.h"
#include "delivery/clipboard_delivery.h"
#include "delivery/clipboard_formats.h"
#include "delivery/delivery.h"
#include "phrases/password_content.h"
#include "phrases/reply_filling.h"

namespace quillo {

bool Delivery::DeliverText(const EntryRef& entry, bool send) {
  ClipboardDelivery paste = StartClipboardDelivery();
  SettleBeforePaste(services_.loop);
  // Filled now, for the chat in front and from the user's clipboard the delivery has saved.
  const GbText reply = FillReplyForFrontWindow(entry.stored.content, services_.others, services_.loop,
                                               [&paste] { return paste.UsersText(); });
  if (!paste.Offer(TextFormats(reply))) return true;
  SettleBeforePaste(services_.loop);
  return paste.Paste(send);
}

bool Delivery::SendFile(const EntryRef& entry, bool send) {
  ClipboardDelivery paste = StartClipboardDelivery();
  SettleBeforePaste(services_.loop);
  const GbText& path = entry.stored.content;
  if (!PathExists(path)) {
    MarkEntryInvalid(entry, "文件不存在，发送失败！");
    return true;
  }
  // An existing path holds no line break (file names cannot), so it is a list of one.
  const std::string block = DropFilesBlock({path}, services_.clipboard.OthersReadEightBitAsGbk());
  if (!paste.Offer({{.standard = StandardFormat::kFileList, .bytes = block}})) {
    return true;
  }
  SettleBeforePaste(services_.loop);
  return paste.Paste(send);
}

void Delivery::OpenEntryFile(const EntryRef& entry) {
  const GbText& path = entry.stored.content;
  if (!PathExists(path)) {
    MarkEntryInvalid(entry, "文件不存在，打开失败！");
    return;
  }
  services_.shell.ShellOpen(path, ShowMode::kNormal);
}

void Delivery::OpenWebPage(const EntryRef& entry) {
  const std::optional<std::string> address = SafeWebAddress(entry.stored.content);
  if (!address) {
    services_.tips.ShowTip(TipKind::kRefusal, "网址无效，打开失败！", 3);
    return;
  }
  services_.shell.ShellOpen(*address, ShowMode::kNormal);
}

void Delivery::TypePassword(const EntryRef& entry) {
  const std::optional<GbText> password = ClearPassword(services_.vault, entry.stored.content);
  if (!password) {
    // Protected for another user or on another computer (a restored backup).
    services_.tips.ShowTip(TipKind::kRefusal, "需在本机重新输入密码", 3);
    return;
  }
  services_.keyboard.TypeText(*password);
}

void Delivery::MarkEntryInvalid(const EntryRef& entry, std::string_view text) {
  phrases_.MarkEntryInvalid(entry.group, entry.row, entry.stored);
  services_.tips.ShowTip(TipKind::kRefusal, text, 3);
}

}  // namespace quillo
