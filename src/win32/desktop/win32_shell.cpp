/*
 * Implements the shell port on Win32: it finds special folders, opens targets through the shell,
 * reads, writes and deletes string values under HKEY_CURRENT_USER, and gets the program's own file
 * path. Writes go through a move-only RegistryKey that creates missing keys and closes the handle
 * when it leaves scope, while reads and deletes pass the key path straight to the system. Failures
 * are logged with the value's full "HKCU\" path, except a missing value, which reads as empty and
 * deletes as false without a log line.
 */
#include "win32/desktop/win32_shell.h"

#include <windows.h>
#include <shlobj.h>
#include <shellapi.h>

#include <utility>

#include "win32/base/system_error.h"
#include "win32/base/wide_text.h"

namespace quillo {
namespace {

// Put before key paths in log lines, so each one names the hive that every call here uses.
constexpr char kCurrentUser[] = "HKCU\\";
// An open registry key of the current user, closed by its destructor.
class RegistryKey {
 public:
  // Opens the key with set-value rights only and creates any missing keys on the path; on failure
  // it logs and returns a key that tests false.
  static RegistryKey CreateForWriting(const GbText& path) {
    RegistryKey key;
    const LSTATUS status =
        RegCreateKeyExW(HKEY_CURRENT_USER, ToWide(path).c_str(), 0, nullptr,
                        REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr, &key.key_, nullptr);
    if (status != ERROR_SUCCESS) {
      // Cleared so that the destructor and operator bool see no key, whatever the failed call left
      // in the field.
      key.key_ = nullptr;
      LogSystemError("创建注册表键", static_cast<DWORD>(status), kCurrentUser + path);
    }
    return key;
  }
  ~RegistryKey() {
    if (key_ != nullptr) RegCloseKey(key_);
  }
  // Needed to return the key from CreateForWriting; the source is left null so that only one owner
  // closes the handle.
  RegistryKey(RegistryKey&& other) noexcept : key_(std::exchange(other.key_, nullptr)) {}
  RegistryKey& operator=(RegistryKey&&) = delete;
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;

  explicit operator bool() const { return key_ != nullptr; }
  HKEY Get() const { return key_; }

 private:
  // Private, so a key is only made through CreateForWriting.
  RegistryKey() = default;
  HKEY key_ = nullptr;
};

GbText RegistryValueName(const GbText& key, const GbText& valueName) {
  return kCurrentUser + key + "\\" + valueName;
}

// A value that is not there reads as empty, as callers expect; anything else is a failure.
void LogRegistryReadError(LSTATUS status, const GbText& key, const GbText& valueName) {
  if (status != ERROR_FILE_NOT_FOUND) {
    LogSystemError("读取注册表值", static_cast<DWORD>(status), RegistryValueName(key, valueName));
  }
}

}  // namespace

// "C:\Temp" becomes "C:\Temp\"; "C:\Temp\" and the empty string come back unchanged.
std::wstring WithTrailingBackslash(std::wstring folder) {
  if (!folder.empty() && folder.back() != L'\\') folder += L'\\';
  return folder;
}

GbText Win32Shell::FolderPath(SpecialFolder folder) {
  wchar_t path[MAX_PATH + 1] = {};
  if (folder == SpecialFolder::kTemp) {
    // GetTempPathW returns the length without the terminator, or the size it needs when the buffer
    // is too small, so a length above MAX_PATH means the path did not fit.
    const DWORD length = GetTempPathW(MAX_PATH + 1, path);
    if (length == 0 || length > MAX_PATH) {
      LogLastError("取临时文件夹");
      return {};
    }
  } else {
    // Every folder other than kTemp and kAppData resolves to the desktop.
    const int csidl = folder == SpecialFolder::kAppData ? CSIDL_APPDATA : CSIDL_DESKTOPDIRECTORY;
    const HRESULT result = SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path);
    if (FAILED(result)) {
      LogSystemError(folder == SpecialFolder::kAppData ? "取应用数据文件夹" : "取桌面文件夹",
                     static_cast<DWORD>(result));
      return {};
    }
  }
  return FromWide(WithTrailingBackslash(path));
}

void Win32Shell::ShellOpen(const GbText& target, ShowMode mode) {
  const auto result = reinterpret_cast<INT_PTR>(
      ShellExecuteW(nullptr, L"open", ToWide(target).c_str(), nullptr, nullptr,
                    mode == ShowMode::kMaximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL));
  // The target may be an entry's content (a file or a web address): it stays out of the log.
  if (result <= 32) LogLastError("打开文件或网页");
}

GbText Win32Shell::ReadRegistryText(const GbText& key, const GbText& valueName) {
  const std::wstring keyPath = ToWide(key);
  const std::wstring name = ToWide(valueName);
  std::wstring value;
  // The size query and the read are separate calls, so the loop retries until the read sees no
  // more data than was sized.
  for (;;) {
    DWORD bytes = 0;
    const LSTATUS sized = RegGetValueW(HKEY_CURRENT_USER, keyPath.c_str(), name.c_str(),
                                       RRF_RT_REG_SZ, nullptr, nullptr, &bytes);
    if (sized != ERROR_SUCCESS) {
      LogRegistryReadError(sized, key, valueName);
      return {};
    }
    // For example, 10 bytes gives 5 characters plus one spare for a terminator.
    value.assign(bytes / sizeof(wchar_t) + 1, L'\0');
    bytes = static_cast<DWORD>(value.size() * sizeof(wchar_t));
    const LSTATUS status = RegGetValueW(HKEY_CURRENT_USER, keyPath.c_str(), name.c_str(),
                                        RRF_RT_REG_SZ, nullptr, value.data(), &bytes);
    if (status == ERROR_MORE_DATA) continue;  // it grew between the two calls
    if (status != ERROR_SUCCESS) {
      LogRegistryReadError(status, key, valueName);
      return {};
    }
    // Cut at the first null within what was read: 12 bytes allow at most 6 characters.
    value.resize(wcsnlen(value.c_str(), bytes / sizeof(wchar_t)));
    return FromWide(value);
  }
}

bool Win32Shell::WriteRegistryText(const GbText& key, const GbText& valueName,
                                     const GbText& value) {
  RegistryKey opened = RegistryKey::CreateForWriting(key);
  if (!opened) return false;
  const std::wstring data = ToWide(value);
  const LSTATUS status =
      RegSetValueExW(opened.Get(), ToWide(valueName).c_str(), 0, REG_SZ,
                     reinterpret_cast<const BYTE*>(data.c_str()),
                     static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)));
  if (status == ERROR_SUCCESS) return true;
  LogSystemError("写入注册表值", static_cast<DWORD>(status), RegistryValueName(key, valueName));
  return false;
}

bool Win32Shell::DeleteRegistryValue(const GbText& key, const GbText& valueName) {
  const LSTATUS status =
      RegDeleteKeyValueW(HKEY_CURRENT_USER, ToWide(key).c_str(), ToWide(valueName).c_str());
  if (status == ERROR_SUCCESS) return true;
  // A value that is not there is how callers ask whether to delete it.
  if (status != ERROR_FILE_NOT_FOUND) {
    LogSystemError("删除注册表值", static_cast<DWORD>(status), RegistryValueName(key, valueName));
  }
  return false;
}

GbText Win32Shell::ProgramPath() {
  // GetModuleFileNameW fills the whole buffer and returns its size when the path is cut, so only a
  // length below the size means the path fit; the buffer doubles, 260 to 520 to 1040, until it
  // does.
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) {
      LogLastError("取程序路径");
      return {};
    }
    if (length < path.size()) {
      path.resize(length);
      return FromWide(path);
    }
    path.resize(path.size() * 2);
  }
}

}  // namespace quillo
