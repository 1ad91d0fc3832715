// Typing text as characters, for passwords: no keyboard layout or key-sequence syntax between
// the text and what arrives.
#include "win32/input/win32_keyboard.h"

#include "win32/base/system_error.h"
#include "win32/base/wide_text.h"

namespace quillo {

std::vector<INPUT> UnicodeTypingInputs(std::u16string_view text) {
  std::vector<INPUT> inputs;
  inputs.reserve(text.size() * 2);
  for (char16_t unit : text) {
    for (const DWORD up : {DWORD{0}, DWORD{KEYEVENTF_KEYUP}}) {
      INPUT input{};
      input.type = INPUT_KEYBOARD;
      input.ki.wScan = static_cast<WORD>(unit);
      input.ki.dwFlags = KEYEVENTF_UNICODE | up;
      inputs.push_back(input);
    }
  }
  return inputs;
}

void Win32Keyboard::TypeText(const GbText& text) {
  std::vector<INPUT> inputs = UnicodeTypingInputs(ToUtf16(text));
  // What was typed is a password: only that typing failed goes to the log.
  if (!inputs.empty() &&
      SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) != inputs.size()) {
    LogLastError("模拟输入文字");
  }
}

}  // namespace quillo
