// A WinHTTP handle (session, connection or request), closed by its owner.
#pragma once

#include <windows.h>
#include <winhttp.h>

#include "win32/base/unique_handle.h"

namespace quillo {

struct CloseWinHttpHandle {
  void operator()(HINTERNET handle) const { WinHttpCloseHandle(handle); }
};
using WinHttpHandle = UniqueResource<HINTERNET, CloseWinHttpHandle>;

}  // namespace quillo
