#include "delivery/deliver_entry.h"

#include "delivery/delivery.h"
#include "delivery/entry_actions.h"
#include "delivery/target_window.h"
#include "phrases/entry_text.h"
#include "phrases/group_lists.h"

namespace quillo {
namespace {

// The selected row of `list` and its image, which is the entry's kind; nothing without one.
std::optional<std::pair<int, int>> SelectedRow(const Widgets& widgets, ControlId list) {
  if (list == kNoControl) return std::nullopt;
  const Control& control = widgets.Get(list);
  const int row = control.selection;
  if (row < 0 || row >= static_cast<int>(control.rows.size())) return std::nullopt;
  return std::pair{row, control.rows[row].image};
}

}  // namespace

bool DeliverEntry(Delivery& delivery, ControlId list, const GbText& storePath) {
  const auto selected = SelectedRow(delivery.widgets, list);
  if (!selected) return true;
  const auto [row, kind] = *selected;
  if (kind == kInvalidEntryImage) {
    delivery.tips.ShowTip(TipKind::kRefusal, "文件不存在！", 3);
    return true;
  }
  // Opening a file or a page happens on the desktop: any foreground window will do.
  const bool toChat = kind == kTextReply || kind == kSendFile || kind == kPasswordInput;
  if (toChat && RefuseTarget(delivery, "请选择输入窗口~")) return true;
  const EntryRef entry{list, row, storePath};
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

void PasteOnly(Delivery& delivery) {
  // A copy: the current group may change during the waits.
  const CurrentGroup group = delivery.phrases.Current();
  const auto selected = SelectedRow(delivery.widgets, group.list);
  if (!selected) return;
  const auto [row, kind] = *selected;
  if (kind != kTextReply && kind != kSendFile) return;
  if (RefuseTarget(delivery, "请选择输入窗口后点击~")) return;
  const EntryRef entry{group.list, row, group.storePath};
  if (kind == kTextReply) {
    DeliverText(delivery, entry, false);
  } else {
    SendFile(delivery, entry, false);
  }
}

}  // namespace quillo
