#include "delivery/hotkeys.h"

#include "core/application.h"
#include "delivery/deliver_entry.h"

namespace quillo {

void RegisterHotkeys(Desktop& desktop, HotkeyIds& ids) {
  for (int slot = 0; slot < kHotkeyCount; ++slot) {
    ids[slot] = desktop.RegisterHotkey(kFirstHotkeyVirtualKey + slot);
  }
}

void UnregisterHotkeys(Desktop& desktop, HotkeyIds& ids) {
  for (int& id : ids) {
    if (id != 0) desktop.UnregisterHotkey(id);
    id = 0;
  }
}

void OnHotkeyBoxClicked(Application& app) {
  if (app.widgets.Get(app.Control("选择框_快捷键")).checked) {
    RegisterHotkeys(app.desktop, app.hotkeyIds);
    app.settings.WriteSetting("快捷键", "快捷启用", "开启");
  } else {
    UnregisterHotkeys(app.desktop, app.hotkeyIds);
    app.settings.WriteSetting("快捷键", "快捷启用", "不开启");
  }
}

void OnHotkey(Application& app, int id) {
  if (id <= 0) return;
  for (int slot = 0; slot < kHotkeyCount; ++slot) {
    if (app.hotkeyIds[slot] != id) continue;
    PhraseGroup& group = app.Group(1);
    if (static_cast<int>(app.widgets.Get(group.list).rows.size()) <= slot) return;
    app.widgets.SetSelection(group.list, slot);
    DeliverEntry(app, group.list, group.storePath);
    app.widgets.SetSelection(group.list, -1);
    return;
  }
}

}  // namespace quillo
