#include "win32/base/system_error.h"

#include <cstdio>
#include <string>

#include "core/storage/diagnostic_log.h"
#include "win32/base/wide_text.h"

namespace quillo {
namespace {

constexpr DWORD kMessageChars = 512;

std::string CodeText(DWORD error) {
  char code[16];
  // HRESULTs read in hexadecimal, Win32 error codes in decimal.
  std::snprintf(code, sizeof code, (error & 0x80000000u) != 0 ? "0x%08lX" : "%lu",
                static_cast<unsigned long>(error));
  return code;
}

}  // namespace

GbText SystemErrorText(DWORD error) {
  wchar_t message[kMessageChars];
  // MAX_WIDTH_MASK puts the message on one line; language 0 is the user's.
  DWORD length = FormatMessageW(
      FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_MAX_WIDTH_MASK,
      nullptr, error, 0, message, kMessageChars, nullptr);
  while (length > 0 && (message[length - 1] == L' ' || message[length - 1] == L'\r' ||
                        message[length - 1] == L'\n')) {
    --length;
  }
  const GbText code = GbText("(").append(CodeText(error)).append(")");
  return length > 0 ? FromWide(std::wstring_view(message, length)) + " " + code : code;
}

void LogSystemError(std::string_view what, DWORD error, std::string_view subject) {
  try {
    GbText attempted(what);
    if (!subject.empty()) attempted.append(" ").append(subject);
    LogFailure(attempted, error != 0 ? SystemErrorText(error) : GbText());
  } catch (...) {
    // Nothing can be recorded: as LogFailure, the failure is dropped.
  }
}

void LogLastError(std::string_view what, std::string_view subject) {
  const DWORD error = GetLastError();
  LogSystemError(what, error, subject);
}

}  // namespace quillo
