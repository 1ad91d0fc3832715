#include "delivery/deliver_entry.h"

#include "core/record_store.h"
#include "delivery/delivery.h"
#include "delivery/target_window.h"
#include "phrases/entry_text.h"

namespace quillo {

std::optional<EntryRef> StoredEntryAt(Delivery& delivery, int group, int row) {
  if (group < 1 || group > kGroupCount || row < 0) return std::nullopt;
  std::optional<RecordStore> store =
      RecordStore::Open(delivery.phrases.Group(group).storePath, true, delivery.StorePassword());
  if (!store) return std::nullopt;
  std::optional<PhraseEntry> stored = ReadPhraseEntry(*store, row + 1);
  if (!stored) return std::nullopt;
  return EntryRef{group, row, std::move(*stored)};
}

bool DeliverEntry(Delivery& delivery, const EntryRef& entry) {
  const int kind = entry.stored.kind;
  if (entry.stored.invalid == 1) {
    delivery.tips.ShowTip(TipKind::kRefusal, "文件不存在！", 3);
    return true;
  }
  // Opening a file or a page happens on the desktop: any foreground window will do.
  const bool toChat = kind == kTextReply || kind == kSendFile || kind == kPasswordInput;
  if (toChat && RefuseTarget(delivery, "请选择输入窗口~")) return true;
  switch (kind) {
    case kTextReply: return DeliverText(delivery, entry, true);
    case kSendFile: return SendFile(delivery, entry, true);
    case kOpenFile: OpenEntryFile(delivery, entry); break;
    case kOpenWebPage: OpenWebPage(delivery, entry); break;
    case kPasswordInput: TypePassword(delivery, entry); break;
    default: break;
  }
  return true;
}

void PasteOnly(Delivery& delivery, const EntryRef& entry) {
  const int kind = entry.stored.kind;
  if (entry.stored.invalid == 1 || (kind != kTextReply && kind != kSendFile)) return;
  if (RefuseTarget(delivery, "请选择输入窗口后点击~")) return;
  if (kind == kTextReply) {
    DeliverText(delivery, entry, false);
  } else {
    SendFile(delivery, entry, false);
  }
}

}  // namespace quillo
