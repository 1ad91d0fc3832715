// Keys pressed and text typed for the user, and the hotkeys registered on the program's window.
#pragma once

#include <windows.h>

#include <string_view>
#include <vector>

#include "core/ports/keyboard.h"

namespace quillo {

class Win32ProgramWindow;

// The key's virtual-key code.
int VirtualKeyOf(Key key);
// The MOD_ flags of RegisterHotKey for a chord's modifiers.
UINT HotkeyModifiersOf(std::uint8_t modifiers);

// Key presses as SendInput events: the modifiers the user holds go up first, then every key
// goes down in the order given and up in reverse order (KeyStrokesFor).
std::vector<INPUT> KeyPressInputs(const std::vector<int>& virtualKeys,
                                  const std::vector<int>& heldModifiers = {});

// Characters typed as characters (KEYEVENTF_UNICODE): each UTF-16 unit goes down and up, so
// surrogate pairs arrive as pairs and every character arrives as itself.
std::vector<INPUT> UnicodeTypingInputs(std::u16string_view text);

class Win32Keyboard final : public Keyboard {
 public:
  // The hotkeys belong to the window `owner` holds.
  explicit Win32Keyboard(const Win32ProgramWindow& owner) : owner_(owner) {}

  void PressKeys(const std::vector<Key>& keys) override;
  // typing.cpp
  void TypeText(const GbText& text) override;
  int RegisterHotkey(const KeyChord& chord) override;
  void UnregisterHotkey(int id) override;

 private:
  const Win32ProgramWindow& owner_;
  int nextHotkeyId_ = 33001;
};

}  // namespace quillo
