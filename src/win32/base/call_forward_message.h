// The message a second start of the program posts to the running instance's main window,
// asking it to come forward.
#pragma once

#include <windows.h>

namespace quillo {

inline UINT CallForwardMessage() {
  static const UINT message = RegisterWindowMessageW(L"Quillo.CallForward");
  return message;
}

}  // namespace quillo
