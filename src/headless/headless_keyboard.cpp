#include "headless/headless_keyboard.h"

#include <algorithm>

#include "core/backends/key_strokes.h"

namespace quillo {
namespace {

// The system's code of a key, which the chat program reads.
int VirtualKeyOf(Key key) {
  switch (key) {
    case Key::kBackspace: return 0x08;
    case Key::kEnter: return 0x0D;
    case Key::kEscape: return 0x1B;
    case Key::kUp: return 0x26;
    case Key::kDown: return 0x28;
    case Key::kControl: return 0x11;
    default: break;
  }
  // Letters and F1-F10 each follow each other in order.
  if (key >= Key::kF1) return 0x70 + (static_cast<int>(key) - static_cast<int>(Key::kF1));
  return 'A' + (static_cast<int>(key) - static_cast<int>(Key::kA));
}

// A modifier by side as the window reads it (both Shift keys are Shift); 0 for other keys.
int ModifierAsRead(int virtualKey) {
  switch (virtualKey) {
    case 0x10: case 0xA0: case 0xA1: return 0x10;
    case 0x11: case 0xA2: case 0xA3: return 0x11;
    case 0x12: case 0xA4: case 0xA5: return 0x12;
    case 0x5B: case 0x5C: return 0x5B;
    default: return 0;
  }
}

}  // namespace

void HeadlessKeyboard::PressKeys(const std::vector<Key>& keys) {
  keyPresses_.push_back(keys);
  inputs_.push_back({loop_.TickCount(), keys, {}});
  std::vector<int> virtualKeys;
  for (Key key : keys) virtualKeys.push_back(VirtualKeyOf(key));
  // As the platform does: a held key is down until a stroke lets it go (the user's held keys
  // repeat, so they are down again at every press), and the window reads each key that goes
  // down together with the modifiers down at that moment.
  std::vector<int> down = system_.heldKeys;
  for (const KeyStroke& stroke : KeyStrokesFor(virtualKeys, system_.heldKeys)) {
    if (stroke.up) {
      std::erase(down, stroke.virtualKey);
    } else if (ModifierAsRead(stroke.virtualKey) != 0) {
      down.push_back(stroke.virtualKey);
    } else if (system_.foreground == system_.chat.window && system_.chat.window != 0) {
      std::vector<int> combination;
      for (int held : down) {
        const int modifier = ModifierAsRead(held);
        if (std::find(combination.begin(), combination.end(), modifier) == combination.end()) {
          combination.push_back(modifier);
        }
      }
      combination.push_back(stroke.virtualKey);
      system_.chat.queued.push_back({combination});
      if (system_.chat.queued.size() == 1) HandleChatKeys();
    }
  }
}

void HeadlessKeyboard::HandleChatKeys() {
  HeadlessChatInput& chat = system_.chat;
  const std::vector<int> paste{0x11, 'V'};
  while (!chat.queued.empty()) {
    HeadlessChatInput::QueuedKeys& next = chat.queued.front();
    if (next.keys == paste && !next.delayStarted) {
      next.delayStarted = true;
      int delay = chat.pasteDelayMs;
      if (!chat.nextPasteDelaysMs.empty()) {
        delay = chat.nextPasteDelaysMs.front();
        chat.nextPasteDelaysMs.pop_front();
      }
      if (delay > 0) loop_.Schedule(delay, [this] { HandleChatKeys(); });
      // A chat that never pastes keeps everything behind it.
      if (delay != 0) return;
    }
    const std::vector<int> keys = std::move(next.keys);
    chat.queued.pop_front();
    chat.ReceiveKeys(keys, system_.clipboard);
  }
}

void HeadlessKeyboard::TypeText(const GbText& text) {
  inputs_.push_back({loop_.TickCount(), {}, text});
  if (system_.foreground == system_.chat.window && system_.chat.window != 0) {
    system_.chat.ReceiveText(text);
  }
}

int HeadlessKeyboard::RegisterHotkey(const KeyChord& chord) {
  if (!system_.takenHotkeys.insert(chord).second) return 0;
  hotkeys_.emplace(nextHotkeyId_, chord);
  return nextHotkeyId_++;
}

int HeadlessKeyboard::HotkeyIdOf(const KeyChord& chord) const {
  for (const auto& [id, registered] : hotkeys_) {
    if (registered == chord) return id;
  }
  return 0;
}

void HeadlessKeyboard::UnregisterHotkey(int id) {
  auto found = hotkeys_.find(id);
  if (found == hotkeys_.end()) return;
  system_.takenHotkeys.erase(found->second);
  hotkeys_.erase(found);
}

}  // namespace quillo
