// A message-only window: no place on the screen, it only receives what is sent or posted to it.
#pragma once

#include <windows.h>

namespace quillo {

// Registers `className` with `procedure` and makes one window of it whose GWLP_USERDATA points
// at `owner`; nullptr (and the failure logged as `doing`) when it cannot be made.
HWND CreateMessageWindow(HINSTANCE instance, const wchar_t* className, WNDPROC procedure,
                         void* owner, const char* doing);

}  // namespace quillo
