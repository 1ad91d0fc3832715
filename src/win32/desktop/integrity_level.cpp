// Whether the program in front runs "as administrator" while this one does not: the system
// silently drops the keys a lower integrity level sends to a higher one.
#include <optional>
#include <vector>

#include "win32/base/system_error.h"
#include "win32/base/unique_handle.h"
#include "win32/desktop/win32_other_windows.h"

namespace quillo {
namespace {

// The relative id of the process's mandatory integrity label (SECURITY_MANDATORY_*_RID), or
// nothing with the failing call's error.
std::optional<DWORD> IntegrityLevel(HANDLE process, DWORD& error) {
  HANDLE token = nullptr;
  if (!OpenProcessToken(process, TOKEN_QUERY, &token)) {
    error = GetLastError();
    return std::nullopt;
  }
  const UniqueHandle owned(token);
  DWORD size = 0;
  GetTokenInformation(token, TokenIntegrityLevel, nullptr, 0, &size);
  std::vector<BYTE> buffer(size);
  if (size == 0 || !GetTokenInformation(token, TokenIntegrityLevel, buffer.data(), size, &size)) {
    error = GetLastError();
    return std::nullopt;
  }
  const PSID sid = reinterpret_cast<const TOKEN_MANDATORY_LABEL*>(buffer.data())->Label.Sid;
  if (!IsValidSid(sid) || *GetSidSubAuthorityCount(sid) == 0) {
    error = ERROR_INVALID_SID;
    return std::nullopt;
  }
  return *GetSidSubAuthority(sid, *GetSidSubAuthorityCount(sid) - 1u);
}

// Another program's level. A program above ours may refuse us its process or its token; any
// other failure is worth a line.
std::optional<DWORD> ProcessIntegrityLevel(DWORD processId) {
  DWORD error = ERROR_SUCCESS;
  std::optional<DWORD> level;
  if (const UniqueHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
      process) {
    level = IntegrityLevel(process.Get(), error);
  } else {
    error = GetLastError();
  }
  if (!level && error != ERROR_ACCESS_DENIED) LogSystemError("读取前台程序的完整性级别", error);
  return level;
}

}  // namespace

bool RunsAbove(std::optional<DWORD> theirs, std::optional<DWORD> own) {
  return !theirs || !own || *theirs > *own;
}

bool Win32OtherWindows::RunsAboveOwnIntegrity(WindowRef window) {
  DWORD processId = 0;
  if (window == 0 || GetWindowThreadProcessId(reinterpret_cast<HWND>(window), &processId) == 0 ||
      processId == GetCurrentProcessId()) {
    return false;
  }
  DWORD error = ERROR_SUCCESS;
  const std::optional<DWORD> own = IntegrityLevel(GetCurrentProcess(), error);
  if (!own) LogSystemError("读取本程序的完整性级别", error);
  return RunsAbove(ProcessIntegrityLevel(processId), own);
}

}  // namespace quillo
