/*
 * Makes a message-only window for one owner object, whose pointer is stored in GWLP_USERDATA once
 * the window exists.
 */
#include "win32/base/message_window.h"

#include "win32/base/system_error.h"

namespace quillo {

HWND CreateMessageWindow(HINSTANCE instance, const wchar_t* className, WNDPROC procedure,
                         void* owner, const char* doing) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = className;
  RegisterClassExW(&windowClass);
  // HWND_MESSAGE as parent is what makes the window message-only; size and style do not matter.
  HWND window = CreateWindowExW(0, className, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance,
                                nullptr);
  if (window == nullptr) {
    LogLastError(doing);
    return nullptr;
  }
  // Set only after creation, so messages the procedure gets during CreateWindowExW still find null
  // user data.
  SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
  return window;
}

}  // namespace quillo
