// Quillo's tray icon seen from outside its process.
// Usage: tray_icon held | end-session
//   held         exit code 0 when the shell holds an icon of Quillo's window, 1 when not
//   end-session  tells Quillo's window the session ends, as the system does before it ends
//                the process without destroying any window
// Exit code 2 when Quillo's window is not there.
#include <windows.h>
#include <shellapi.h>

#include <string>

namespace {

constexpr UINT kQuilloIconId = 1;

// Only an icon the shell holds can be updated; an update that changes nothing shows nothing.
bool ShellHoldsIcon(HWND window) {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof data;
  data.hWnd = window;
  data.uID = kQuilloIconId;
  return Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) return 2;
  HWND panel = FindWindowW(L"Quillo.MainWindow", nullptr);
  if (panel == nullptr) return 2;
  if (std::wstring(argv[1]) == L"held") return ShellHoldsIcon(panel) ? 0 : 1;
  if (std::wstring(argv[1]) != L"end-session") return 2;
  DWORD_PTR answer = 0;
  const auto send = [&](UINT message, WPARAM wParam) {
    return SendMessageTimeoutW(panel, message, wParam, ENDSESSION_CLOSEAPP, SMTO_ABORTIFHUNG, 5000,
                               &answer) != 0;
  };
  send(WM_QUERYENDSESSION, 0);
  return send(WM_ENDSESSION, TRUE) ? 0 : 1;
}
