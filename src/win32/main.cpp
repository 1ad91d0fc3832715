// Program entry: builds the window's controls, runs the start-up sequence on them and the
// message loop. The window's destruction ends the loop through the application.
#include <windows.h>
#include <objbase.h>

#include "app/application.h"
#include "core/storage/diagnostic_log.h"
#include "ui/window_declaration.h"
#include "core/ports/desktop_ports.h"
#include "win32/clipboard/win32_clipboard.h"
#include "win32/desktop/win32_dialogs.h"
#include "win32/desktop/win32_event_loop.h"
#include "win32/desktop/win32_other_windows.h"
#include "win32/desktop/win32_program_window.h"
#include "win32/desktop/win32_shell.h"
#include "win32/desktop/win32_vault.h"
#include "win32/graphics/win32_pictures.h"
#include "win32/http/win32_network.h"
#include "win32/input/win32_keyboard.h"
#include "win32/widgets/win32_widgets.h"

namespace {

// Runs the start-up sequence; false when another instance runs. A start-up step that fails
// unexpectedly is logged and told in a message box; the window runs with what did start.
bool StartUp(quillo::Application& application, HWND window) {
  try {
    return application.OnCreated();
  } catch (...) {
    quillo::LogCurrentFailure("启动");
    MessageBoxW(window, L"Quillo 启动时出错，部分功能可能无法使用。详情已写入数据文件夹中的“诊断日志.txt”。",
                L"Quillo", MB_OK | MB_ICONWARNING);
    return true;
  }
}

int RunMessageLoop() {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  // The shell and the picture decoders want a single-threaded apartment on the UI thread.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  int exitCode = 0;
  {
    quillo::Widgets widgets;
    quillo::BuildWindow(widgets);
    quillo::Win32EventLoop loop(instance);
    quillo::Win32Clipboard clipboard(instance);
    quillo::Win32ProgramWindow programWindow(clipboard);
    quillo::Win32OtherWindows others(programWindow);
    quillo::Win32Keyboard keyboard(programWindow);
    quillo::Win32Shell shell;
    quillo::Win32Dialogs dialogs(programWindow);
    quillo::Win32Network network(loop);
    quillo::Win32Pictures pictures;
    quillo::Win32Vault vault;
    const quillo::DesktopPorts ports{loop,  programWindow, others,   keyboard, clipboard,
                                     shell, dialogs,       network,  pictures, vault};
    quillo::Win32Widgets windows(instance, widgets);
    if (HWND window = windows.MainWindow()) {
      programWindow.SetHandle(window);
      quillo::Application application(ports, widgets);
      if (StartUp(application, window)) {
        ShowWindow(window, SW_SHOWNOACTIVATE);
        windows.KeepOnTop();
        windows.RunAfterFirstPaint([&application] { application.OnShown(); });
      } else {
        DestroyWindow(window);  // another instance runs; the destruction ends the loop
      }
      exitCode = RunMessageLoop();
    }
  }
  if (SUCCEEDED(com)) CoUninitialize();
  return exitCode;
}
