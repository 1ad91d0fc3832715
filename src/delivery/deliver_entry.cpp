// Delivering an entry into the chat input that has the keyboard focus, by its kind.
#include "core/storage/record_store.h"
#include "delivery/delivery.h"
#include "delivery/target_window.h"
#include "phrases/entry_text.h"

namespace quillo {

std::optional<EntryRef> Delivery::StoredEntryAt(int group, int row) const {
  // Groups run from 1 to kGroupCount; a negative row is refused before any store is opened.
  if (group < 1 || group > kGroupCount || row < 0) return std::nullopt;
  std::optional<RecordStore> store =
      RecordStore::Open(phrases_.StorePath(group), true, services_.StorePassword());
  if (!store) return std::nullopt;
  // Store records count from 1 and rows from 0: row 0 reads record 1.
  std::optional<PhraseEntry> stored = ReadPhraseEntry(*store, row + 1);
  if (!stored) return std::nullopt;
  return EntryRef{group, row, std::move(*stored)};
}

bool Delivery::DeliverEntry(const EntryRef& entry) {
  const int kind = entry.stored.kind;
  // An invalid entry gets a tip and true. False is kept for a chat that did not read the paste.
  if (entry.stored.invalid == 1) {
    services_.tips.ShowTip(TipKind::kRefusal, "文件不存在！", 3);
    return true;
  }
  // Opening a file or a page happens on the desktop: any foreground window will do.
  const bool toChat = kind == kTextReply || kind == kSendFile || kind == kPasswordInput;
  // A refused target has already shown its tip. True, because nothing was pasted.
  if (toChat && RefuseTarget("请选择输入窗口~")) return true;
  switch (kind) {
    case kTextReply: return DeliverText(entry, true);
    case kSendFile: return SendFile(entry, true);
    // These kinds report no paste, so the result stays true.
    case kOpenFile: OpenEntryFile(entry); break;
    case kOpenWebPage: OpenWebPage(entry); break;
    case kPasswordInput: TypePassword(entry); break;
    default: break;
  }
  return true;
}

void Delivery::PasteOnly(const EntryRef& entry) {
  const int kind = entry.stored.kind;
  // Invalid entries and other kinds are skipped silently, with no tip, unlike DeliverEntry.
  if (entry.stored.invalid == 1 || (kind != kTextReply && kind != kSendFile)) return;
  if (RefuseTarget("请选择输入窗口后点击~")) return;
  if (kind == kTextReply) {
    DeliverText(entry, false);
  } else {
    SendFile(entry, false);
  }
}

bool Delivery::RefuseTarget(std::string_view text) {
  const TargetRefusal refusal = CheckTargetWindow(services_.window, services_.others);
  if (refusal == TargetRefusal::kNone) return false;
  // For example, kDesktop shows its tip for 4 seconds, while an own or elevated window shows its
  // tip for 3.
  const int seconds = refusal == TargetRefusal::kDesktop ? 4 : 3;
  services_.tips.ShowTip(TipKind::kRefusal, RefusalTip(refusal, text), seconds);
  return true;
}

}  // namespace quillo
