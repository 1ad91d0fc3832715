// The desktop operations of window placement: other windows' facts, the pointer, the monitors,
// and the sizing loop on the program's own window.
#include "win32/win32_desktop.h"

#include <commctrl.h>
#include <tlhelp32.h>

#include <algorithm>

#include "win32/base/unique_handle.h"
#include "win32/base/wide_text.h"

namespace quillo {
namespace {

// WindowRef values are handles cast back unchanged, so every window query below goes through this
// one cast.
HWND AsHwnd(WindowRef window) { return reinterpret_cast<HWND>(window); }

// SetWindowSubclass and RemoveWindowSubclass find the subclass by this id together with
// MinimumHeightProc, so both calls must pass the same pair.
constexpr UINT_PTR kMinimumHeightSubclass = 0x51A1;
// SC_SIZE with the bottom edge as the edge being dragged (WMSZ_BOTTOM).
constexpr WPARAM kSizeFromBottom = SC_SIZE | WMSZ_BOTTOM;

// Keeps the window from being dragged lower than the height it is given.
LRESULT CALLBACK MinimumHeightProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                   UINT_PTR, DWORD_PTR minimumHeight) {
  // Default processing runs first so the system fills MINMAXINFO; then only the minimum tracking
  // height is raised to the given height. A system minimum that is already larger is kept.
  const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
  if (message == WM_GETMINMAXINFO) {
    auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
    limits->ptMinTrackSize.y = std::max<LONG>(limits->ptMinTrackSize.y, static_cast<LONG>(minimumHeight));
  }
  return result;
}

// EnumDisplayMonitors calls this once per monitor. Returning TRUE keeps the enumeration going,
// even when GetMonitorInfoW fails and that monitor is skipped. The primary monitor is put first,
// the others in enumeration order.
BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM listData) {
  auto* monitors = reinterpret_cast<std::vector<ScreenArea>*>(listData);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!GetMonitorInfoW(monitor, &info)) return TRUE;
  const RECT& area = info.rcMonitor;
  // Width and height come from the edges: left -1920 and right 0 give a width of 1920.
  const ScreenArea screen{area.left, area.top, area.right - area.left, area.bottom - area.top};
  if (info.dwFlags & MONITORINFOF_PRIMARY) {
    monitors->insert(monitors->begin(), screen);
  } else {
    monitors->push_back(screen);
  }
  return TRUE;
}

}  // namespace

GbText Win32Desktop::WindowTitle(WindowRef window) {
  const int length = GetWindowTextLengthW(AsHwnd(window));
  // A length of zero or less covers both an empty title and a failed call, and each gives empty
  // text.
  if (length <= 0) return {};
  // One extra character leaves room for the terminating null that GetWindowTextW writes. Resizing
  // to the count actually read drops the null and any shortfall from the earlier length.
  std::wstring title(static_cast<std::size_t>(length) + 1, L'\0');
  const int read = GetWindowTextW(AsHwnd(window), title.data(), length + 1);
  title.resize(static_cast<std::size_t>(std::max(read, 0)));
  return FromWide(title);
}

GbText Win32Desktop::WindowProgramName(WindowRef window) {
  DWORD processId = 0;
  // A zero thread id means the window could not be queried, so processId is not usable.
  if (GetWindowThreadProcessId(AsHwnd(window), &processId) == 0) return {};
  UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return {};
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot.Get(), &entry); more;
       more = Process32NextW(snapshot.Get(), &entry)) {
    // The first snapshot entry with the window's process id gives the executable name. A process
    // that has left the snapshot yields empty text.
    if (entry.th32ProcessID == processId) return FromWide(entry.szExeFile);
  }
  return {};
}

WindowPlace Win32Desktop::WindowRectangle(WindowRef window) {
  RECT rect{};
  if (!GetWindowRect(AsHwnd(window), &rect)) return {};
  return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

ScreenPoint Win32Desktop::PointerPosition() {
  POINT at{};
  // A failed cursor query gives (-30000, -30000) rather than (0, 0).
  if (!GetCursorPos(&at)) return {-30000, -30000};
  return {at.x, at.y};
}

std::vector<ScreenArea> Win32Desktop::Monitors() {
  std::vector<ScreenArea> monitors;
  EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&monitors));
  // When enumeration adds nothing, one area at the origin sized to the primary screen's metrics
  // stands in, so the list is never empty.
  if (monitors.empty()) monitors.push_back({0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
  return monitors;
}

void Win32Desktop::SizeOwnWindowFromBottom(int minimumHeight) {
  // Mouse capture is released before the system's sizing loop starts, so that loop receives the
  // mouse input.
  ReleaseCapture();
  // The minimum height travels to MinimumHeightProc as the subclass's reference data. If
  // subclassing fails, the drag still runs, only without the limit.
  const bool limited = SetWindowSubclass(ownWindow_, MinimumHeightProc, kMinimumHeightSubclass,
                                         static_cast<DWORD_PTR>(minimumHeight));
  // The system's own sizing loop runs inside this call until the button comes up.
  SendMessageW(ownWindow_, WM_SYSCOMMAND, kSizeFromBottom, 0);
  // The subclass is removed only if it was installed, and only after the sizing loop has returned.
  if (limited) RemoveWindowSubclass(ownWindow_, MinimumHeightProc, kMinimumHeightSubclass);
}

}  // namespace quillo
