// F1-F10: the first ten entries of group one, from any program.
#pragma once

#include <array>

#include "core/desktop.h"

namespace quillo {

class Application;

inline constexpr int kHotkeyCount = 10;
inline constexpr int kFirstHotkeyVirtualKey = 112;  // F1

// Slot i holds the id of F(i+1), or 0 when that key is not registered.
using HotkeyIds = std::array<int, kHotkeyCount>;

// Registers F1-F10; a key another program holds leaves its slot 0 and the others still work.
void RegisterHotkeys(Desktop& desktop, HotkeyIds& ids);
// Releases the registered keys and clears their slots.
void UnregisterHotkeys(Desktop& desktop, HotkeyIds& ids);

// The hotkey box: registers or releases the keys and stores the choice.
void OnHotkeyBoxClicked(Application& app);
// A registered key was pressed: Fi delivers row i of group one, if there is one.
void OnHotkey(Application& app, int id);

}  // namespace quillo
