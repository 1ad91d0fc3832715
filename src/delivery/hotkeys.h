// F1-F10: the first ten entries of group one, from any program.
#pragma once

#include <array>

#include "core/desktop.h"

namespace quillo {

inline constexpr int kHotkeyCount = 10;
inline constexpr int kFirstHotkeyVirtualKey = 112;  // F1

// Slot i holds the id of F(i+1), or 0 when that key is not registered.
using HotkeyIds = std::array<int, kHotkeyCount>;

// Registers F1-F10; a key another program holds leaves its slot 0 and the others still work.
void RegisterHotkeys(Desktop& desktop, HotkeyIds& ids);
// Releases the registered keys and clears their slots.
void UnregisterHotkeys(Desktop& desktop, HotkeyIds& ids);

}  // namespace quillo
