#include "delivery/deliver_entry.h"

#include "core/application.h"
#include "delivery/entry_actions.h"
#include "delivery/target_window.h"
#include "phrases/group_lists.h"

namespace quillo {
namespace {

enum EntryKind { kTextReply = 0, kSendFile = 1, kOpenFile = 2, kOpenWebPage = 3, kPassword = 4 };

// The selected row of `list` and its image, which is the entry's kind; nothing without one.
std::optional<std::pair<int, int>> SelectedRow(const Widgets& widgets, ControlId list) {
  if (list == kNoControl) return std::nullopt;
  const Control& control = widgets.Get(list);
  const int row = control.selection;
  if (row < 0 || row >= static_cast<int>(control.rows.size())) return std::nullopt;
  return std::pair{row, control.rows[row].image};
}

}  // namespace

void DeliverEntry(Application& app, ControlId list, const GbText& storePath) {
  const auto selected = SelectedRow(app.widgets, list);
  if (!selected) return;
  const auto [row, kind] = *selected;
  if (kind == kInvalidEntryImage) {
    app.tips.ShowTip(2, "文件不存在！", 3);
    return;
  }
  // Opening a file or a page happens on the desktop: any foreground window will do.
  const bool toChat = kind == kTextReply || kind == kSendFile || kind == kPassword;
  if (toChat && RefuseTarget(app, "请选择输入窗口~")) return;
  const EntryRef entry{list, row, storePath};
  switch (kind) {
    case kTextReply: DeliverText(app, entry, true); break;
    case kSendFile: SendFile(app, entry, true); break;
    case kOpenFile: OpenEntryFile(app, entry); break;
    case kOpenWebPage: OpenWebPage(app, entry); break;
    case kPassword: TypePassword(app, entry); break;
    default: break;
  }
}

void PasteOnly(Application& app) {
  // A copy: the current group may change during the waits.
  const CurrentGroup group = app.currentGroup;
  const auto selected = SelectedRow(app.widgets, group.list);
  if (!selected) return;
  const auto [row, kind] = *selected;
  if (kind != kTextReply && kind != kSendFile) return;
  if (RefuseTarget(app, "请选择输入窗口后点击~")) return;
  const EntryRef entry{group.list, row, group.storePath};
  if (kind == kTextReply) {
    DeliverText(app, entry, false);
  } else {
    SendFile(app, entry, false);
  }
}

}  // namespace quillo
