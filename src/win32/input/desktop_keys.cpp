// Keys pressed for the user (paste, send) and the hotkeys registered on the program's window.
#include "win32/desktop/win32_desktop.h"

#include <cstdio>

#include "core/key_strokes.h"
#include "win32/base/system_error.h"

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

std::vector<INPUT> KeyPressInputs(const std::vector<int>& virtualKeys,
                                  const std::vector<int>& heldModifiers) {
  std::vector<INPUT> inputs;
  for (const KeyStroke& stroke : KeyStrokesFor(virtualKeys, heldModifiers)) {
    inputs.push_back(KeyInput(stroke.virtualKey, stroke.up));
  }
  return inputs;
}

void Win32Desktop::PressKeys(const std::vector<int>& virtualKeys) {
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

int Win32Desktop::RegisterHotkey(int virtualKey) {
  const int id = nextHotkeyId_++;
  // No repeats: a key held a moment too long must not send its reply again.
  if (RegisterHotKey(ownWindow_, id, MOD_NOREPEAT, static_cast<UINT>(virtualKey))) return id;
  const DWORD error = GetLastError();
  char key[16];
  std::snprintf(key, sizeof key, "0x%02X", static_cast<unsigned>(virtualKey));
  LogSystemError("注册热键 虚拟键", error, key);
  return 0;
}

void Win32Desktop::UnregisterHotkey(int id) { UnregisterHotKey(ownWindow_, id); }

}  // namespace quillo
