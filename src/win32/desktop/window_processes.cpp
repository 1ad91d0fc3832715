// The processes behind a window, and the running processes with their parents. A Store app's
// window in front is a frame of the system's frame host (ApplicationFrameHost.exe); the app
// runs in another process, whose core window the frame holds as a child.
#include "win32/desktop/win32_other_windows.h"

#include <tlhelp32.h>

#include <string_view>

#include "win32/base/unique_handle.h"
#include "win32/base/wide_text.h"

namespace quillo {
namespace {

constexpr std::wstring_view kStoreAppFrameClass = L"ApplicationFrameWindow";
constexpr std::wstring_view kStoreAppCoreWindowClass = L"Windows.UI.Core.CoreWindow";

HWND AsHwnd(WindowRef window) { return reinterpret_cast<HWND>(window); }

bool HasClass(HWND window, std::wstring_view wanted) {
  wchar_t name[64];
  const int length = GetClassNameW(window, name, 64);
  return length > 0 && std::wstring_view(name, static_cast<std::size_t>(length)) == wanted;
}

struct FramedAppSearch {
  DWORD frameProcess = 0;
  DWORD appProcess = 0;
};

BOOL CALLBACK FindFramedApp(HWND child, LPARAM searchData) {
  auto* search = reinterpret_cast<FramedAppSearch*>(searchData);
  DWORD process = 0;
  if (!HasClass(child, kStoreAppCoreWindowClass) ||
      GetWindowThreadProcessId(child, &process) == 0 || process == search->frameProcess) {
    return TRUE;
  }
  search->appProcess = process;
  return FALSE;
}

// The app a Store app's frame shows; 0 for any other window (or a frame whose app is
// suspended and has left it).
DWORD FramedAppProcess(HWND window, DWORD windowProcess) {
  if (!HasClass(window, kStoreAppFrameClass)) return 0;
  FramedAppSearch search{windowProcess, 0};
  EnumChildWindows(window, FindFramedApp, reinterpret_cast<LPARAM>(&search));
  return search.appProcess;
}

// Calls `visit` with each process of a snapshot until it returns false.
template <typename Visit>
void VisitProcesses(Visit visit) {
  UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot.Get(), &entry); more && visit(entry);
       more = Process32NextW(snapshot.Get(), &entry)) {
  }
}

}  // namespace

std::vector<std::uint32_t> Win32OtherWindows::WindowProcesses(WindowRef window) {
  DWORD process = 0;
  if (window == 0 || GetWindowThreadProcessId(AsHwnd(window), &process) == 0) return {};
  std::vector<std::uint32_t> processes{process};
  if (const DWORD app = FramedAppProcess(AsHwnd(window), process)) processes.push_back(app);
  return processes;
}

std::vector<ProcessLink> Win32OtherWindows::RunningProcesses() {
  std::vector<ProcessLink> links;
  VisitProcesses([&links](const PROCESSENTRY32W& entry) {
    links.push_back({entry.th32ProcessID, entry.th32ParentProcessID});
    return true;
  });
  return links;
}

GbText Win32OtherWindows::WindowProgramName(WindowRef window) {
  const std::vector<std::uint32_t> processes = WindowProcesses(window);
  if (processes.empty()) return {};
  const DWORD program = processes.back();  // a framed app's, else the window's own
  GbText name;
  VisitProcesses([&](const PROCESSENTRY32W& entry) {
    if (entry.th32ProcessID != program) return true;
    name = FromWide(entry.szExeFile);
    return false;
  });
  return name;
}

}  // namespace quillo
