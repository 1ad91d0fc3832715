// Keys pressed for the user (paste, send) and the hotkeys registered on the program's window.
#include "win32/input/win32_keyboard.h"

#include <cstdio>

#include "core/backends/key_strokes.h"
#include "win32/base/system_error.h"
#include "win32/desktop/win32_program_window.h"

namespace quillo {
namespace {

bool IsExtendedKey(int virtualKey) {
  switch (virtualKey) {
    case VK_INSERT: case VK_DELETE: case VK_HOME: case VK_END: case VK_PRIOR: case VK_NEXT:
    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: case VK_RCONTROL: case VK_RMENU:
    case VK_LWIN: case VK_RWIN: case VK_APPS: case VK_DIVIDE: case VK_NUMLOCK:
      return true;
    default:
      return false;
  }
}

INPUT KeyInput(int virtualKey, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = static_cast<WORD>(virtualKey);
  if (up) input.ki.dwFlags |= KEYEVENTF_KEYUP;
  if (IsExtendedKey(virtualKey)) input.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
  return input;
}

}  // namespace

int VirtualKeyOf(Key key) {
  switch (key) {
    case Key::kBackspace: return VK_BACK;
    case Key::kEnter: return VK_RETURN;
    case Key::kEscape: return VK_ESCAPE;
    case Key::kUp: return VK_UP;
    case Key::kDown: return VK_DOWN;
    case Key::kControl: return VK_CONTROL;
    default: break;
  }
  // The letters, and F1 to F10, follow each other in both.
  if (key >= Key::kF1) return VK_F1 + (static_cast<int>(key) - static_cast<int>(Key::kF1));
  if (key >= Key::kA) return 'A' + (static_cast<int>(key) - static_cast<int>(Key::kA));
  return 0;
}

UINT HotkeyModifiersOf(std::uint8_t modifiers) {
  UINT flags = 0;
  if ((modifiers & kWithControl) != 0) flags |= MOD_CONTROL;
  if ((modifiers & kWithAlt) != 0) flags |= MOD_ALT;
  if ((modifiers & kWithShift) != 0) flags |= MOD_SHIFT;
  return flags;
}

std::vector<INPUT> KeyPressInputs(const std::vector<int>& virtualKeys,
                                  const std::vector<int>& heldModifiers) {
  std::vector<INPUT> inputs;
  for (const KeyStroke& stroke : KeyStrokesFor(virtualKeys, heldModifiers)) {
    inputs.push_back(KeyInput(stroke.virtualKey, stroke.up));
  }
  return inputs;
}

void Win32Keyboard::PressKeys(const std::vector<Key>& keys) {
  std::vector<int> virtualKeys;
  for (Key key : keys) virtualKeys.push_back(VirtualKeyOf(key));
  std::vector<int> held;
  for (int key : kHeldModifierKeys) {
    if (GetAsyncKeyState(key) & 0x8000) held.push_back(key);
  }
  std::vector<INPUT> inputs = KeyPressInputs(virtualKeys, held);
  // The scan code too, for programs that read it from the key message, in the layout of the
  // program that receives the keys.
  const HKL layout = GetKeyboardLayout(GetWindowThreadProcessId(GetForegroundWindow(), nullptr));
  for (INPUT& input : inputs) {
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyExW(input.ki.wVk, MAPVK_VK_TO_VSC, layout));
  }
  if (!inputs.empty() &&
      SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) != inputs.size()) {
    // Blocked, typically because the window in front runs with higher rights.
    LogLastError("模拟按键");
  }
}

int Win32Keyboard::RegisterHotkey(const KeyChord& chord) {
  const int virtualKey = VirtualKeyOf(chord.key);
  const int id = nextHotkeyId_++;
  // No repeats: a key held a moment too long must not send its reply again.
  if (RegisterHotKey(owner_.Handle(), id, MOD_NOREPEAT | HotkeyModifiersOf(chord.modifiers),
                     static_cast<UINT>(virtualKey))) {
    return id;
  }
  const DWORD error = GetLastError();
  char name[16];
  std::snprintf(name, sizeof name, "0x%02X", static_cast<unsigned>(virtualKey));
  LogSystemError("注册热键 虚拟键", error, name);
  return 0;
}

void Win32Keyboard::UnregisterHotkey(int id) { UnregisterHotKey(owner_.Handle(), id); }

}  // namespace quillo
