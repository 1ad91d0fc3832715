// The search hotkey as the settings page and the settings file write it: "Ctrl+Alt+F".
#pragma once

#include <optional>
#include <string_view>

#include "core/ports/keyboard.h"
#include "core/text/text.h"

namespace quillo {

inline constexpr char kDefaultSearchHotkey[] = "Ctrl+Alt+F";
// The choice that registers no hotkey.
inline constexpr char kNoSearchHotkey[] = "不使用";

// Modifiers joined by "+" before one letter A-Z, in any order and case ("alt+ctrl+f"); at least
// one of Ctrl and Alt, so that typing alone never triggers it. Nothing for anything else.
std::optional<KeyChord> ParseKeyChord(std::string_view text);
// The chord as written: "Ctrl+Alt+Shift+F", modifiers in that order.
GbText KeyChordText(const KeyChord& chord);

}  // namespace quillo
