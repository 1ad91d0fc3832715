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
//   nowindow  Ctrl+V reads the clipboard opened without a window (OpenClipboard(NULL)), as
//           some frameworks do, and inserts its text
//   helper  Ctrl+V starts a helper process (this program with --read-clipboard FILE LOG) that
//           reads the clipboard with a window of its own and hands the text back, as
//           browser-based chat programs read in a process they started
// Unset (or anything else), Ctrl+V pastes at once, through the EDIT control.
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
enum class Paste { kAtOnce, kLate, kNever, kWithoutWindow, kByHelper } paste = Paste::kAtOnce;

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

// Logs what the clipboard offers, opened with `opener` (null: without a window); returns its
// Unicode text.
std::wstring LogClipboardAtPaste(HWND opener) {
  std::wstring pasted;
  if (!OpenClipboard(opener)) {
    Log("offered <busy>");
    return pasted;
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
      pasted.assign(chars, wcsnlen(chars, GlobalSize(data) / 2));
      Log("pasted-text " + Escaped(pasted));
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
  return pasted;
}

// The helper process's whole work: read the clipboard with a window of its own, hand the text
// back in `file` (UTF-16).
int ReadClipboardForParent(HINSTANCE instance, const wchar_t* file) {
  HWND own = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, nullptr);
  const std::wstring text = LogClipboardAtPaste(own);
  DestroyWindow(own);
  FILE* out = _wfopen(file, L"wb");
  if (out == nullptr) return 1;
  std::fwrite(text.data(), sizeof(wchar_t), text.size(), out);
  std::fclose(out);
  return 0;
}

// Ctrl+V in a chat that reads through a helper process: start it, wait for it, insert its text.
std::wstring TextReadByHelper() {
  wchar_t program[MAX_PATH];
  GetModuleFileNameW(nullptr, program, MAX_PATH);
  wchar_t folder[MAX_PATH], file[MAX_PATH];
  GetTempPathW(MAX_PATH, folder);
  GetTempFileNameW(folder, L"fc", 0, file);
  std::wstring command = L"\"" + std::wstring(program) + L"\" --read-clipboard \"" + file +
                        L"\" \"" + logPath + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  std::wstring text;
  if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                     &startup, &started)) {
    Log("helper-started " + std::to_string(started.dwProcessId));
    WaitForSingleObject(started.hProcess, 10000);
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    if (FILE* in = _wfopen(file, L"rb")) {
      wchar_t chunk[256];
      for (std::size_t n; (n = std::fread(chunk, sizeof(wchar_t), 256, in)) > 0;) text.append(chunk, n);
      std::fclose(in);
    }
  } else {
    Log("helper-failed");
  }
  DeleteFileW(file);
  return text;
}

// The two chats that read the clipboard themselves insert what they read as the EDIT would.
void InsertPasted(const std::wstring& text) {
  SendMessageW(input, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
  Log("input " + Escaped(InputText()));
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
      if (wParam == 'V' && ctrl && paste == Paste::kWithoutWindow) {
        InsertPasted(LogClipboardAtPaste(nullptr));
        return 0;
      }
      if (wParam == 'V' && ctrl && paste == Paste::kByHelper) {
        InsertPasted(TextReadByHelper());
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
      // The EDIT pastes at Ctrl+V's character: these chats paste (or drop it) at the key.
      if (wParam == 0x16 && paste != Paste::kAtOnce && paste != Paste::kLate) return 0;
      break;
    }
    case WM_PASTE: {
      LogClipboardAtPaste(input);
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
  if (argc > 3 && std::wcscmp(argv[1], L"--read-clipboard") == 0) {
    const std::wstring file = argv[2];
    logPath = argv[3];
    LocalFree(argv);
    return ReadClipboardForParent(instance, file.c_str());
  }
  if (argc > 1) logPath = argv[1];
  const std::wstring title = argc > 2 ? argv[2] : L"Fake chat";
  const std::wstring className = argc > 3 ? argv[3] : L"QuilloFakeChat";
  LocalFree(argv);
  if (const wchar_t* mode = _wgetenv(L"FAKE_CHAT_PASTE")) {
    if (std::wcscmp(mode, L"late") == 0) paste = Paste::kLate;
    if (std::wcscmp(mode, L"never") == 0) paste = Paste::kNever;
    if (std::wcscmp(mode, L"nowindow") == 0) paste = Paste::kWithoutWindow;
    if (std::wcscmp(mode, L"helper") == 0) paste = Paste::kByHelper;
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
