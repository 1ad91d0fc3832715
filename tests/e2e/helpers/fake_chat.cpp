// A stand-in chat program for the journeys: one window whose input box (an EDIT control) has
// the focus and records what arrives. Enter or Ctrl+Enter "sends" the input and empties it.
// Usage: fake_chat LOG [TITLE [CLASS]]. With CLASS "WorkerW" it plays the desktop, whose windows
// have that class. Each event is one UTF-8 line appended to LOG at once:
//   key <vk> [ctrl]            a key went down in the input box
//   char U+XXXX                a character arrived (typed, or by a key)
//   offered <id>[=<name>] ...  the clipboard's formats at a paste, in the clipboard's order
//   pasted-text <text>         CF_UNICODETEXT at that paste
//   pasted-files <path>|...    the files of CF_HDROP at that paste
//   pasted-html <fragment>     the fragment of "HTML Format" at that paste, by its offsets
//   pasted-bitmap <w>x<h>      the size of CF_DIB at that paste
//   input <text>               the input box after a paste
//   sent[ ctrl] <text>         Enter (or Ctrl+Enter) sent the input
//   paste-ignored              Ctrl+V arrived and was dropped (FAKE_CHAT_PASTE=never)
// The environment variable FAKE_CHAT_PASTE makes it a chat that is slow to take a paste:
//   late    a busy chat: the Ctrl+V key-down blocks the window's thread for 400 ms before the
//           input box handles it, so the paste and the keys after it come 400 ms late, in order
//   never   a chat that never takes a paste: Ctrl+V and its character U+0016 are dropped
// Unset (or anything else), Ctrl+V pastes at once.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

#include "utf8_output.h"

namespace {

std::wstring logPath = L"fake_chat.log";
HWND input = nullptr;
WNDPROC editProc = nullptr;
bool swallowReturnChar = false;
enum class Paste { kAtOnce, kLate, kNever } paste = Paste::kAtOnce;

// Line breaks are escaped so that every event stays on one line.
std::string Escaped(const std::wstring& text) {
  std::string out;
  for (char c : Utf8(text)) {
    if (c == '\r') out += "\\r";
    else if (c == '\n') out += "\\n";
    else if (c == '\\') out += "\\\\";
    else out += c;
  }
  return out;
}

void Log(const std::string& line) {
  FILE* file = _wfopen(logPath.c_str(), L"ab");
  if (file == nullptr) return;
  std::fwrite(line.data(), 1, line.size(), file);
  std::fputc('\n', file);
  std::fclose(file);
}

std::wstring InputText() {
  std::wstring text(GetWindowTextLengthW(input) + 1, L'\0');
  text.resize(GetWindowTextW(input, text.data(), static_cast<int>(text.size())));
  return text;
}

void LogClipboardAtPaste() {
  if (!OpenClipboard(input)) {
    Log("offered <busy>");
    return;
  }
  std::string offered = "offered";
  for (UINT format = EnumClipboardFormats(0); format != 0; format = EnumClipboardFormats(format)) {
    offered.append(" ").append(std::to_string(format));
    wchar_t name[256];
    if (format > CF_ENHMETAFILE) {
      const int length = GetClipboardFormatNameW(format, name, 256);
      if (length > 0) offered.append("=").append(Utf8(std::wstring(name, length)));
    }
  }
  Log(offered);
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
      Log("pasted-text " + Escaped(std::wstring(chars, wcsnlen(chars, GlobalSize(data) / 2))));
      GlobalUnlock(data);
    }
  }
  if (auto drop = static_cast<HDROP>(GetClipboardData(CF_HDROP))) {
    std::string files = "pasted-files ";
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
      std::wstring path(DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
      path.resize(DragQueryFileW(drop, i, path.data(), static_cast<UINT>(path.size())));
      if (i > 0) files.append("|");
      files.append(Utf8(path));
    }
    Log(files);
  }
  // Emoticons: what a program that takes HTML or bitmaps would receive.
  if (HANDLE data = GetClipboardData(RegisterClipboardFormatW(L"HTML Format"))) {
    if (const char* html = static_cast<const char*>(GlobalLock(data))) {
      const std::string all(html, strnlen(html, GlobalSize(data)));
      const auto offset = [&all](const char* key) {
        const std::size_t at = all.find(key);
        return at == std::string::npos ? std::string::npos : std::stoul(all.substr(at + strlen(key), 10));
      };
      const std::size_t start = offset("StartFragment:");
      const std::size_t end = offset("EndFragment:");
      Log("pasted-html " + (start < end && end <= all.size() ? all.substr(start, end - start) : "<bad offsets>"));
      GlobalUnlock(data);
    }
  }
  if (HANDLE data = GetClipboardData(CF_DIB)) {
    if (const auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(data))) {
      Log("pasted-bitmap " + std::to_string(header->biWidth) + "x" + std::to_string(std::abs(header->biHeight)));
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
}

LRESULT CALLBACK InputProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const bool ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
  switch (message) {
    case WM_KEYDOWN:
      Log("key " + std::to_string(wParam) + (ctrl ? " ctrl" : ""));
      if (wParam == VK_RETURN) {
        Log(std::string(ctrl ? "sent ctrl " : "sent ") + Escaped(InputText()));
        SetWindowTextW(input, L"");
        swallowReturnChar = true;
        return 0;
      }
      if (wParam == 'A' && ctrl) {
        SendMessageW(window, EM_SETSEL, 0, -1);
        return 0;
      }
      if (wParam == 'V' && ctrl && paste == Paste::kLate) Sleep(400);
      if (wParam == 'V' && ctrl && paste == Paste::kNever) {
        Log("paste-ignored");
        return 0;
      }
      break;
    case WM_CHAR: {
      char code[16];
      std::snprintf(code, sizeof code, "char U+%04X", static_cast<unsigned>(wParam));
      Log(code);
      if ((wParam == '\r' || wParam == '\n') && swallowReturnChar) {
        swallowReturnChar = false;
        return 0;
      }
      if (wParam == 1) return 0;  // Ctrl+A, handled as a key
      if (wParam == 0x16 && paste == Paste::kNever) return 0;  // the EDIT pastes at Ctrl+V's character
      break;
    }
    case WM_PASTE: {
      LogClipboardAtPaste();
      const LRESULT result = CallWindowProcW(editProc, window, message, wParam, lParam);
      Log("input " + Escaped(InputText()));
      return result;
    }
    default:
      break;
  }
  return CallWindowProcW(editProc, window, message, wParam, lParam);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      MoveWindow(input, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
      return 0;
    case WM_SETFOCUS:
      SetFocus(input);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  int argc = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (argc > 1) logPath = argv[1];
  const std::wstring title = argc > 2 ? argv[2] : L"Fake chat";
  const std::wstring className = argc > 3 ? argv[3] : L"QuilloFakeChat";
  LocalFree(argv);
  if (const wchar_t* mode = _wgetenv(L"FAKE_CHAT_PASTE")) {
    if (std::wcscmp(mode, L"late") == 0) paste = Paste::kLate;
    if (std::wcscmp(mode, L"never") == 0) paste = Paste::kNever;
  }

  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = className.c_str();
  RegisterClassExW(&windowClass);
  HWND window = CreateWindowExW(0, className.c_str(), title.c_str(), WS_OVERLAPPEDWINDOW, 100, 100,
                                500, 400, nullptr, nullptr, instance, nullptr);
  input = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                          WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL |
                              ES_WANTRETURN,
                          0, 0, 500, 400, window, nullptr, instance, nullptr);
  editProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(input, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(InputProc)));
  ShowWindow(window, SW_SHOWNORMAL);
  SetForegroundWindow(window);
  SetFocus(input);
  Log("ready");

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
