#include "delivery/hotkeys.h"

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

}  // namespace quillo
