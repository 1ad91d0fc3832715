// The keyboard of a headless program: keys and typed text reach the chat program's input while
// its window is in front, as the system delivers them (with the user's held modifiers), and
// hotkeys are shared with the other programs on the system.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "core/ports/keyboard.h"
#include "headless/headless_event_loop.h"
#include "headless/headless_system.h"

namespace quillo {

// One input the program sent: a key combination, or characters typed as characters.
struct InputEvent {
  std::uint64_t at = 0;  // virtual time
  std::vector<Key> keys;
  GbText typed;
  bool operator==(const InputEvent&) const = default;
};

class HeadlessKeyboard : public Keyboard {
 public:
  HeadlessKeyboard(HeadlessSystem& system, HeadlessEventLoop& loop) : system_(system), loop_(loop) {}

  void PressKeys(const std::vector<Key>& keys) override;
  void TypeText(const GbText& text) override;
  int RegisterHotkey(const KeyChord& chord) override;
  void UnregisterHotkey(int id) override;

  const std::vector<std::vector<Key>>& KeyPresses() const { return keyPresses_; }
  // Key presses and typed text in order, with their times.
  const std::vector<InputEvent>& Inputs() const { return inputs_; }
  // The id this program registered `chord` under, or 0.
  int HotkeyIdOf(const KeyChord& chord) const;

 private:
  // The chat handles its received keys in order, each Ctrl+V after its delay.
  void HandleChatKeys();

  HeadlessSystem& system_;
  HeadlessEventLoop& loop_;
  std::vector<std::vector<Key>> keyPresses_;
  std::vector<InputEvent> inputs_;
  std::map<int, KeyChord> hotkeys_;  // by id
  int nextHotkeyId_ = 33001;
};

}  // namespace quillo
