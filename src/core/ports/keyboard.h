// Keys pressed and text typed into the window that has the focus, and global hotkeys.
#pragma once

#include <compare>
#include <cstdint>
#include <vector>

#include "core/text/text.h"

namespace quillo {

// The keys the program presses or registers, by name; the backend knows their codes.
enum class Key : std::uint8_t {
  kBackspace, kEnter, kEscape, kUp, kDown, kControl,
  // The letters follow each other, A to Z.
  kA, kB, kC, kD, kE, kF, kG, kH, kI, kJ, kK, kL, kM, kN, kO, kP, kQ, kR, kS, kT, kU, kV, kW,
  kX, kY, kZ,
  kF1, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10,
};

// The function key F1 + `offset` (0-9).
constexpr Key FunctionKey(int offset) {
  return static_cast<Key>(static_cast<int>(Key::kF1) + offset);
}

// The letter key `letter` ('A'-'Z').
constexpr Key LetterKey(char letter) {
  return static_cast<Key>(static_cast<int>(Key::kA) + (letter - 'A'));
}

// Modifier keys held with a hotkey, combined as bits.
enum KeyModifier : std::uint8_t {
  kWithControl = 1,
  kWithAlt = 2,
  kWithShift = 4,
};

// A key and the modifiers held with it, as a hotkey is pressed ("Ctrl+Alt+F").
struct KeyChord {
  constexpr KeyChord(Key pressed, std::uint8_t held = 0) : key(pressed), modifiers(held) {}
  Key key;
  std::uint8_t modifiers;
  auto operator<=>(const KeyChord&) const = default;
};

class Keyboard {
 public:
  virtual ~Keyboard() = default;

  // Modifiers the user holds are let go first; then the keys go down in order and up in
  // reverse order.
  virtual void PressKeys(const std::vector<Key>& keys) = 0;
  // Types `text` into the focused window as characters rather than keys, so every character
  // arrives as itself whatever the keyboard layout.
  virtual void TypeText(const GbText& text) = 0;
  // Returns the hotkey's id (33001, 33002, ... in order, never reused during a run), or 0 when
  // another program holds the key.
  virtual int RegisterHotkey(const KeyChord& chord) = 0;
  virtual void UnregisterHotkey(int id) = 0;
};

}  // namespace quillo
