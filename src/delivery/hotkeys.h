// F1-F10: the first ten entries of group one, from any program.
#pragma once

#include "delivery/delivery.h"

namespace quillo {

// Registers F1-F10; a key another program holds leaves its slot 0 and the others still work.
void RegisterHotkeys(Desktop& desktop, HotkeyIds& ids);
// Releases the registered keys and clears their slots.
void UnregisterHotkeys(Desktop& desktop, HotkeyIds& ids);

// The hotkey box: registers or releases the keys and stores the choice.
void OnHotkeyBoxClicked(Delivery& delivery);

}  // namespace quillo
