// The key strokes that press a key combination, whatever modifiers the user is holding.
#pragma once

#include <vector>

namespace quillo {

// One key going down or up, by virtual-key code.
struct KeyStroke {
  int virtualKey = 0;
  bool up = false;
  bool operator==(const KeyStroke&) const = default;
};

// The modifier keys by side, as the platform reports them held.
inline constexpr int kHeldModifierKeys[] = {0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0x5B, 0x5C};

// An unassigned key tapped before Alt or Windows is let go, so that letting go of it alone
// opens neither the window's menu nor the Start menu.
inline constexpr int kMaskKey = 0xE8;

// The strokes for `keys`: first every key of `heldModifiers` goes up (a Shift still held at a
// click would turn Enter into Shift+Enter, a new line instead of a send), then `keys` go down
// in order and up in reverse order. Held keys are not pressed again afterwards: a key the user
// still holds repeats, and one let go meanwhile must stay up.
std::vector<KeyStroke> KeyStrokesFor(const std::vector<int>& keys,
                                     const std::vector<int>& heldModifiers);

}  // namespace quillo
