// Failed Win32 calls into the diagnostic log, in the system's own words.
#pragma once

#include <windows.h>

#include <string_view>

#include "core/text/text.h"

namespace quillo {

// The system's message for a Win32 error code or an HRESULT, on one line in GB18030, followed
// by the code: "拒绝访问。 (5)", "… (0x80070005)". Only the code when the system has no text.
GbText SystemErrorText(DWORD error);

// Logs that `what` failed on `subject` (a path, a key; nothing when empty) with `error`; an
// error of 0 logs only what failed.
void LogSystemError(std::string_view what, DWORD error, std::string_view subject = {});

// The same with GetLastError(), read before anything else can change it.
void LogLastError(std::string_view what, std::string_view subject = {});

}  // namespace quillo
