#include "win32/desktop/win32_desktop.h"

#include <shlobj.h>
#include <shellapi.h>

#include <exception>
#include <thread>
#include <utility>

#include "core/diagnostic_log.h"
#include "win32/base/system_error.h"
#include "win32/base/wide_text.h"

namespace quillo {
namespace {

// Kept whatever the application sets: a tool window has no taskbar button and is not in
// Alt+Tab, which would let a click activate the panel; topmost is the system's to report.
constexpr DWORD kStandingExStyles = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;

constexpr wchar_t kTaskWindowClass[] = L"Quillo.UiTasks";
constexpr char kCurrentUser[] = "HKCU\\";
// The class name buffer the system compares with: 50 bytes including the terminator.
constexpr std::size_t kClassNameBytes = 49;

HWND AsWindow(WindowRef window) { return reinterpret_cast<HWND>(window); }

// An open registry key of the current user, closed by its destructor.
class RegistryKey {
 public:
  static RegistryKey CreateForWriting(const GbText& path) {
    RegistryKey key;
    const LSTATUS status =
        RegCreateKeyExW(HKEY_CURRENT_USER, ToWide(path).c_str(), 0, nullptr,
                        REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr, &key.key_, nullptr);
    if (status != ERROR_SUCCESS) {
      key.key_ = nullptr;
      LogSystemError("创建注册表键", static_cast<DWORD>(status), kCurrentUser + path);
    }
    return key;
  }
  ~RegistryKey() {
    if (key_ != nullptr) RegCloseKey(key_);
  }
  RegistryKey(RegistryKey&& other) noexcept : key_(std::exchange(other.key_, nullptr)) {}
  RegistryKey& operator=(RegistryKey&&) = delete;
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;

  explicit operator bool() const { return key_ != nullptr; }
  HKEY Get() const { return key_; }

 private:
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

GbText ClassNameToGb(std::wstring_view className) {
  return CutToBytes(FromWide(className), kClassNameBytes);
}

std::wstring WithTrailingBackslash(std::wstring folder) {
  if (!folder.empty() && folder.back() != L'\\') folder += L'\\';
  return folder;
}

Win32Desktop::Win32Desktop(HINSTANCE instance)
    : uiThread_(GetCurrentThreadId()),
      runTaskMessage_(RegisterWindowMessageW(L"Quillo.RunOnUiThread")) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = TaskWindowProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = kTaskWindowClass;
  RegisterClassExW(&windowClass);
  taskWindow_ = CreateWindowExW(0, kTaskWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                instance, nullptr);
  if (taskWindow_ == nullptr) LogLastError("创建界面线程的任务窗口");
  SetWindowLongPtrW(taskWindow_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

Win32Desktop::~Win32Desktop() { DestroyWindow(taskWindow_); }

LRESULT CALLBACK Win32Desktop::TaskWindowProc(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
  auto* desktop = reinterpret_cast<Win32Desktop*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (desktop == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  // The task window owns what this program puts on the clipboard.
  switch (message) {
    case WM_RENDERFORMAT: desktop->RenderPromisedFormat(static_cast<UINT>(wParam)); return 0;
    case WM_RENDERALLFORMATS: desktop->RenderAllPromisedFormats(); return 0;
    case WM_DESTROYCLIPBOARD: desktop->ForgetPromisedFormats(); return 0;
    default: break;
  }
  if (message != desktop->runTaskMessage_) return DefWindowProcW(window, message, wParam, lParam);
  // The message is only a wake-up: any program can post it, so it carries nothing we use.
  desktop->RunQueuedTasks();
  return 0;
}

void Win32Desktop::RunQueuedTasks() {
  for (;;) {
    std::function<void()> task;
    {
      std::lock_guard lock(tasksMutex_);
      if (tasks_.empty()) return;
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    try {
      task();
    } catch (...) {
      // A failing task ends its own action only.
      LogCurrentFailure("界面线程任务");
    }
  }
}

std::uint64_t Win32Desktop::TickCount() { return GetTickCount64(); }

bool Win32Desktop::DispatchQueued() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));
      return false;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return true;
}

bool Win32Desktop::WaitProcessingEventsUntil(int ms, const std::function<bool()>& done) {
  const std::uint64_t deadline = GetTickCount64() + (ms > 0 ? ms : 0);
  // Messages sent by other programs (a clipboard render request) are handled inside the peek.
  while (DispatchQueued() && !done()) {
    const std::uint64_t now = GetTickCount64();
    if (now >= deadline) break;
    MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(deadline - now), QS_ALLINPUT,
                                MWMO_INPUTAVAILABLE);
  }
  return done();
}

void Win32Desktop::ProcessPendingEvents() { DispatchQueued(); }

void Win32Desktop::Sleep(int ms) { ::Sleep(ms > 0 ? static_cast<DWORD>(ms) : 0); }

void Win32Desktop::RunOnUiThread(std::function<void()> task) {
  if (GetCurrentThreadId() == uiThread_) {
    task();
    return;
  }
  {
    std::lock_guard lock(tasksMutex_);
    tasks_.push_back(std::move(task));
  }
  // A wake-up whose loss only delays the task until the next one.
  if (!PostMessageW(taskWindow_, runTaskMessage_, 0, 0)) LogLastError("把任务交给界面线程");
}

bool Win32Desktop::StartWorker(std::function<void()> routine) {
  try {
    std::thread([routine = std::move(routine)] {
      try {
        routine();
      } catch (...) {
        // Nothing crosses the thread's entry; the routine's results simply do not arrive.
        LogCurrentFailure("工作线程");
      }
    }).detach();
    return true;
  } catch (const std::exception& failure) {
    LogFailure("启动工作线程", failure.what());
  } catch (...) {
    LogFailure("启动工作线程");
  }
  return false;
}

bool Win32Desktop::InstanceMarkerExists(const GbText& name) {
  if (instanceMarker_) return false;
  // One call that creates or finds the event: opening first and creating after would let two
  // instances started together (auto-start and a click) both run.
  SetLastError(ERROR_SUCCESS);
  UniqueHandle marker(CreateEventW(nullptr, FALSE, FALSE, ToWide(name).c_str()));
  const DWORD error = GetLastError();
  // An instance running with higher rights owns an event this one may not open.
  if (error == ERROR_ALREADY_EXISTS || (!marker && error == ERROR_ACCESS_DENIED)) return true;
  if (!marker) {
    LogSystemError("创建运行标记", error, name);
    return false;
  }
  instanceMarker_ = std::move(marker);
  return false;
}

bool Win32Desktop::CreateInstanceMarker(const GbText& name) {
  if (instanceMarker_) return true;
  instanceMarker_ = UniqueHandle(CreateEventW(nullptr, FALSE, FALSE, ToWide(name).c_str()));
  if (!instanceMarker_) LogLastError("创建运行标记", name);
  return static_cast<bool>(instanceMarker_);
}

ScreenSize Win32Desktop::Screen() {
  return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

WindowPlace Win32Desktop::OwnWindowPlace() {
  RECT rect{};
  if (!GetWindowRect(ownWindow_, &rect)) return {};
  return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

void Win32Desktop::PlaceOwnWindow(const WindowPlace& place) {
  SetWindowPos(ownWindow_, nullptr, place.left, place.top, place.width, place.height,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

std::uint32_t Win32Desktop::OwnExStyle() {
  return static_cast<std::uint32_t>(GetWindowLongPtrW(ownWindow_, GWL_EXSTYLE)) &
         ~kStandingExStyles;
}

void Win32Desktop::SetOwnExStyle(std::uint32_t style) {
  const DWORD standing =
      static_cast<DWORD>(GetWindowLongPtrW(ownWindow_, GWL_EXSTYLE)) & kStandingExStyles;
  SetWindowLongPtrW(ownWindow_, GWL_EXSTYLE, static_cast<LONG_PTR>(style | standing));
}

void Win32Desktop::SetOwnLayeredAlpha(int alpha) {
  SetLayeredWindowAttributes(ownWindow_, 0, static_cast<BYTE>(alpha), LWA_ALPHA);
}

WindowRef Win32Desktop::OwnWindow() { return reinterpret_cast<WindowRef>(ownWindow_); }

WindowRef Win32Desktop::ForegroundWindow() {
  return reinterpret_cast<WindowRef>(GetForegroundWindow());
}

bool Win32Desktop::IsOwnProcessWindow(WindowRef window) {
  DWORD process = 0;
  return window != 0 && GetWindowThreadProcessId(AsWindow(window), &process) != 0 &&
         process == GetCurrentProcessId();
}

GbText Win32Desktop::WindowClassName(WindowRef window) {
  wchar_t name[256];
  const int length = GetClassNameW(AsWindow(window), name, 256);
  return length > 0 ? ClassNameToGb(std::wstring_view(name, length)) : GbText();
}

void Win32Desktop::ShowOwnWindow(bool visible) {
  ShowWindow(ownWindow_, visible ? SW_SHOWNOACTIVATE : SW_HIDE);
}

void Win32Desktop::DestroyOwnWindow() { DestroyWindow(ownWindow_); }

// The window is gone and everything is saved: nothing is left to wind down, so the process
// ends here rather than after unwinding whatever event loop it is in. The task window goes
// first: its destruction makes data of the promises that still stand, which the process's end
// would leave on the clipboard as formats without data.
void Win32Desktop::EndProcess(int exitCode) {
  DestroyWindow(taskWindow_);
  ExitProcess(static_cast<UINT>(exitCode));
}

GbText Win32Desktop::FolderPath(SpecialFolder folder) {
  wchar_t path[MAX_PATH + 1] = {};
  if (folder == SpecialFolder::kTemp) {
    const DWORD length = GetTempPathW(MAX_PATH + 1, path);
    if (length == 0 || length > MAX_PATH) {
      LogLastError("取临时文件夹");
      return {};
    }
  } else {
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

void Win32Desktop::ShellOpen(const GbText& target, ShowMode mode) {
  const auto result = reinterpret_cast<INT_PTR>(
      ShellExecuteW(nullptr, L"open", ToWide(target).c_str(), nullptr, nullptr,
                    mode == ShowMode::kMaximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL));
  // The target may be an entry's content (a file or a web address): it stays out of the log.
  if (result <= 32) LogLastError("打开文件或网页");
}

GbText Win32Desktop::ReadRegistryText(const GbText& key, const GbText& valueName) {
  const std::wstring keyPath = ToWide(key);
  const std::wstring name = ToWide(valueName);
  std::wstring value;
  for (;;) {
    DWORD bytes = 0;
    const LSTATUS sized = RegGetValueW(HKEY_CURRENT_USER, keyPath.c_str(), name.c_str(),
                                       RRF_RT_REG_SZ, nullptr, nullptr, &bytes);
    if (sized != ERROR_SUCCESS) {
      LogRegistryReadError(sized, key, valueName);
      return {};
    }
    value.assign(bytes / sizeof(wchar_t) + 1, L'\0');
    bytes = static_cast<DWORD>(value.size() * sizeof(wchar_t));
    const LSTATUS status = RegGetValueW(HKEY_CURRENT_USER, keyPath.c_str(), name.c_str(),
                                        RRF_RT_REG_SZ, nullptr, value.data(), &bytes);
    if (status == ERROR_MORE_DATA) continue;  // it grew between the two calls
    if (status != ERROR_SUCCESS) {
      LogRegistryReadError(status, key, valueName);
      return {};
    }
    value.resize(wcsnlen(value.c_str(), bytes / sizeof(wchar_t)));
    return FromWide(value);
  }
}

bool Win32Desktop::WriteRegistryText(const GbText& key, const GbText& valueName,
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

bool Win32Desktop::DeleteRegistryValue(const GbText& key, const GbText& valueName) {
  const LSTATUS status =
      RegDeleteKeyValueW(HKEY_CURRENT_USER, ToWide(key).c_str(), ToWide(valueName).c_str());
  if (status == ERROR_SUCCESS) return true;
  // A value that is not there is how callers ask whether to delete it.
  if (status != ERROR_FILE_NOT_FOUND) {
    LogSystemError("删除注册表值", static_cast<DWORD>(status), RegistryValueName(key, valueName));
  }
  return false;
}

GbText Win32Desktop::ProgramPath() {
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
