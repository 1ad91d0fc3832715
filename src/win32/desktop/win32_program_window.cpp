#include "win32/desktop/win32_program_window.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "win32/base/call_forward_message.h"
#include "win32/base/system_error.h"
#include "win32/base/wide_text.h"
#include "win32/base/window_dpi.h"
#include "win32/clipboard/win32_clipboard.h"

namespace quillo {

namespace {

// Markers live in the logon session's namespace: another user's instance is another user's.
std::wstring MarkerObjectName(const GbText& name) { return L"Local\\" + ToWide(name); }

}  // namespace

// The marker is a small named memory block holding the main window's handle, so a second
// start can find the window to call forward.
bool Win32ProgramWindow::InstanceMarkerExists(const GbText& name) {
  if (instanceMarker_) return false;
  // One call that creates or finds the marker: opening first and creating after would let two
  // instances started together (auto-start and a click) both run.
  SetLastError(ERROR_SUCCESS);
  UniqueHandle marker(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                         sizeof(std::uint64_t), MarkerObjectName(name).c_str()));
  const DWORD error = GetLastError();
  // An instance running with higher rights owns a marker this one may not open.
  if (error == ERROR_ALREADY_EXISTS || (!marker && error == ERROR_ACCESS_DENIED)) return true;
  if (!marker) {
    LogSystemError("创建运行标记", error, name);
    return false;
  }
  instanceMarker_ = std::move(marker);
  PublishWindowInMarker();
  return false;
}

bool Win32ProgramWindow::CreateInstanceMarker(const GbText& name) {
  if (instanceMarker_) return true;
  instanceMarker_ = UniqueHandle(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                                    sizeof(std::uint64_t),
                                                    MarkerObjectName(name).c_str()));
  if (!instanceMarker_) {
    LogLastError("创建运行标记", name);
    return false;
  }
  PublishWindowInMarker();
  return true;
}

void Win32ProgramWindow::PublishWindowInMarker() {
  if (window_ == nullptr) return;
  void* view = MapViewOfFile(instanceMarker_.Get(), FILE_MAP_WRITE, 0, 0, sizeof(std::uint64_t));
  if (view == nullptr) {
    LogLastError("写入运行标记", "");
    return;
  }
  const auto handle = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(window_));
  std::memcpy(view, &handle, sizeof handle);
  UnmapViewOfFile(view);
  // A second start without administrator rights may still call an elevated instance.
  ChangeWindowMessageFilterEx(window_, CallForwardMessage(), MSGFLT_ALLOW, nullptr);
}

void Win32ProgramWindow::CallRunningInstanceForward(const GbText& name) {
  UniqueHandle marker(OpenFileMappingW(FILE_MAP_READ, FALSE, MarkerObjectName(name).c_str()));
  if (!marker) return;  // an instance with higher rights, or one that has just ended
  const void* view = MapViewOfFile(marker.Get(), FILE_MAP_READ, 0, 0, sizeof(std::uint64_t));
  if (view == nullptr) return;
  std::uint64_t handle = 0;
  std::memcpy(&handle, view, sizeof handle);
  UnmapViewOfFile(view);
  const HWND running = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(handle));
  if (running != nullptr && IsWindow(running)) PostMessageW(running, CallForwardMessage(), 0, 0);
}

DpiScale Win32ProgramWindow::Scale() const { return WindowScale(window_); }

ScreenSize Win32ProgramWindow::Screen() {
  return Scale().ToUnits(ScreenSize{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
}

Rect Win32ProgramWindow::WorkArea() {
  RECT area{};
  if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0)) {
    area = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  }
  return Scale().ToUnits(Rect{area.left, area.top, area.right - area.left, area.bottom - area.top});
}

Rect Win32ProgramWindow::OwnWindowPlace() {
  RECT rect{};
  if (!GetWindowRect(window_, &rect)) return {};
  return Scale().ToUnits(Rect{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top});
}

void Win32ProgramWindow::PlaceOwnWindow(const Rect& place) {
  const Rect pixels = Scale().ToPixels(place);
  SetWindowPos(window_, nullptr, pixels.left, pixels.top, pixels.width, pixels.height,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

WindowRef Win32ProgramWindow::OwnWindow() { return reinterpret_cast<WindowRef>(window_); }

bool Win32ProgramWindow::IsOwnProcessWindow(WindowRef window) {
  DWORD process = 0;
  return window != 0 && GetWindowThreadProcessId(reinterpret_cast<HWND>(window), &process) != 0 &&
         process == GetCurrentProcessId();
}

void Win32ProgramWindow::KeepOwnWindowOnTop() {
  SetWindowPos(window_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

bool Win32ProgramWindow::OwnWindowTakesFocus() {
  return (GetWindowLongPtrW(window_, GWL_EXSTYLE) & WS_EX_NOACTIVATE) == 0;
}

void Win32ProgramWindow::SetOwnWindowTakesFocus(bool takesFocus) {
  SetExStyleBits(WS_EX_NOACTIVATE, !takesFocus);
}

// The alpha takes effect through the layered style; without that style the window is drawn
// opaque and nothing is blended.
void Win32ProgramWindow::SetOwnWindowAlpha(std::optional<int> alpha) {
  SetExStyleBits(WS_EX_LAYERED, alpha.has_value());
  if (alpha) SetLayeredWindowAttributes(window_, 0, static_cast<BYTE>(*alpha), LWA_ALPHA);
}

// The rest stays: a tool window has no taskbar button and is not in Alt+Tab, which would let a
// click activate the panel; topmost is the system's to report.
void Win32ProgramWindow::SetExStyleBits(DWORD bits, bool on) {
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_EXSTYLE));
  SetWindowLongPtrW(window_, GWL_EXSTYLE, static_cast<LONG_PTR>(on ? style | bits : style & ~bits));
}

void Win32ProgramWindow::ShowOwnWindow(bool visible) {
  ShowWindow(window_, visible ? SW_SHOWNOACTIVATE : SW_HIDE);
}

void Win32ProgramWindow::DestroyOwnWindow() { DestroyWindow(window_); }

// The window is gone and everything is saved: nothing is left to wind down, so the process
// ends here rather than after unwinding whatever event loop it is in. The clipboard's promises
// go first: the process's end would leave them on the clipboard as formats without data.
void Win32ProgramWindow::EndProcess(int exitCode) {
  clipboard_.MakePromisesData();
  ExitProcess(static_cast<UINT>(exitCode));
}

}  // namespace quillo
