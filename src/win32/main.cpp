// Program entry: creates the main window, runs the start-up sequence on it and the message loop.
#include <windows.h>
#include <objbase.h>

#include "core/application.h"
#include "ui/window_declaration.h"
#include "win32/resource_ids.h"
#include "win32/win32_desktop.h"

namespace {

constexpr wchar_t kMainWindowClass[] = L"Quillo.MainWindow";
constexpr int kWindowWidth = 304;
constexpr int kInitialHeight = 552;
constexpr COLORREF kBackground = RGB(0xF2, 0xF6, 0xFC);
constexpr COLORREF kTextColour = RGB(0x2B, 0x3A, 0x4F);

quillo::Application* ApplicationOf(HWND window) {
  return reinterpret_cast<quillo::Application*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// Until the window's controls exist, a line that says the program is getting ready.
void PaintPlaceholder(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  RECT client;
  GetClientRect(window, &client);
  HBRUSH background = CreateSolidBrush(kBackground);
  FillRect(dc, &client, background);
  DeleteObject(background);

  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
  HGDIOBJ previousFont = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, kTextColour);
  DrawTextW(dc, L"Quillo 正在准备…", -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  SelectObject(dc, previousFont);
  DeleteObject(font);
  EndPaint(window, &paint);
}

LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE: {
      const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
      SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
      break;
    }
    case WM_MOUSEACTIVATE:
      // Clicks must leave the focus with the chat program; WS_EX_NOACTIVATE alone does not
      // stop every window manager from activating the window.
      return MA_NOACTIVATE;
    case WM_PAINT:
      PaintPlaceholder(window);
      return 0;
    case WM_DESTROY:
      if (quillo::Application* application = ApplicationOf(window)) application->OnDestroy();
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  try {
    return HandleMessage(window, message, wParam, lParam);
  } catch (...) {
    // A failing handler ends its own action; the window carries on.
    return message == WM_NCCREATE ? FALSE : 0;
  }
}

bool RegisterMainWindowClass(HINSTANCE instance) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = MainWindowProc;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_QUILLO));
  windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_QUILLO),
                                                      IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                      GetSystemMetrics(SM_CYSMICON), 0));
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = kMainWindowClass;
  return RegisterClassExW(&windowClass) != 0;
}

// Runs the start-up sequence; false when another instance runs. A start-up step that fails
// unexpectedly leaves the window running, as the sequence reports nothing to the user.
bool StartUp(quillo::Application& application) {
  try {
    return application.OnCreated();
  } catch (...) {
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
    quillo::Win32Desktop desktop(instance);
    quillo::Widgets widgets;
    quillo::BuildWindow(widgets);
    quillo::Application application(desktop, widgets);
    if (RegisterMainWindowClass(instance)) {
      HWND window = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE,
                                    kMainWindowClass, L"Quillo", WS_POPUP | WS_CAPTION,
                                    0, 0, kWindowWidth, kInitialHeight,
                                    nullptr, nullptr, instance, &application);
      if (window != nullptr) {
        desktop.SetOwnWindow(window);
        if (StartUp(application)) {
          ShowWindow(window, SW_SHOWNOACTIVATE);
        } else {
          DestroyWindow(window);  // another instance runs
        }
        exitCode = RunMessageLoop();
      }
    }
  }
  if (SUCCEEDED(com)) CoUninitialize();
  return exitCode;
}
