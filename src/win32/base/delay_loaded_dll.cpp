/*
 * Reports whether a system DLL is usable: one already mapped counts at once, otherwise it is
 * loaded from System32 only, and a failure is logged.
 */
#include "win32/base/delay_loaded_dll.h"

#include <windows.h>

#include "win32/base/wide_text.h"
#include "win32/base/system_error.h"

namespace quillo {

bool DelayLoadedDllReady(const wchar_t* name) {
  if (GetModuleHandleW(name) != nullptr) return true;
  if (LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32) != nullptr) return true;
  LogLastError("loading a system DLL", FromWide(name));
  return false;
}

}  // namespace quillo
