// The desktop port on Win32: the product's implementation of every desktop operation.
#pragma once

#include <windows.h>

#include <string_view>
#include <vector>

#include "core/desktop.h"
#include "win32/base/unique_handle.h"

namespace quillo {

// Key presses as SendInput events: every key down in the order given, then every key up in
// the same order.
std::vector<INPUT> KeyPressInputs(const std::vector<int>& virtualKeys);

// Characters typed as characters (KEYEVENTF_UNICODE): each UTF-16 unit goes down and up, so
// surrogate pairs arrive as pairs and every character arrives as itself.
std::vector<INPUT> UnicodeTypingInputs(std::u16string_view text);

// A window class name as the system compares it: GB18030, at most 49 bytes (a 50-byte buffer
// with its terminator), cut on a character boundary.
GbText ClassNameToGb(std::wstring_view className);

// A folder path with exactly one trailing "\" (empty stays empty).
std::wstring WithTrailingBackslash(std::wstring folder);

// Lives on the UI thread for the life of the process.
class Win32Desktop final : public Desktop {
 public:
  explicit Win32Desktop(HINSTANCE instance);
  ~Win32Desktop() override;
  Win32Desktop(const Win32Desktop&) = delete;
  Win32Desktop& operator=(const Win32Desktop&) = delete;

  // The program's main window: the target of the own-window operations and the hotkeys.
  void SetOwnWindow(HWND window) { ownWindow_ = window; }

  std::uint64_t TickCount() override;
  void WaitProcessingEvents(int ms) override;
  void ProcessPendingEvents() override;
  void Sleep(int ms) override;
  void RunOnUiThread(std::function<void()> task) override;
  void StartWorker(std::function<void()> routine) override;

  bool InstanceMarkerExists(const GbText& name) override;
  bool CreateInstanceMarker(const GbText& name) override;

  ScreenSize Screen() override;
  WindowPlace OwnWindowPlace() override;
  void PlaceOwnWindow(const WindowPlace& place) override;
  std::uint32_t OwnExStyle() override;
  void SetOwnExStyle(std::uint32_t style) override;
  void SetOwnLayeredAlpha(int alpha) override;
  void ShowOwnWindow(bool visible) override;
  void DestroyOwnWindow() override;
  void EndProcess(int exitCode) override;
  WindowRef OwnWindow() override;
  WindowRef ForegroundWindow() override;
  GbText WindowClassName(WindowRef window) override;

  void PressKeys(const std::vector<int>& virtualKeys) override;
  void TypeText(const GbText& text) override;
  int RegisterHotkey(int virtualKey) override;
  void UnregisterHotkey(int id) override;

  GbText FolderPath(SpecialFolder folder) override;
  void ShellOpen(const GbText& target, ShowMode mode) override;
  GbText ReadRegistryText(const GbText& key, const GbText& valueName) override;
  bool WriteRegistryText(const GbText& key, const GbText& valueName, const GbText& value) override;
  bool DeleteRegistryValue(const GbText& key, const GbText& valueName) override;
  GbText ProgramPath() override;
  int AnsiCodePage() override { return static_cast<int>(GetACP()); }
  GbText ClipboardText() override;
  std::optional<ClipboardContent> ReadClipboard(std::size_t limit) override;
  bool WriteClipboard(const ClipboardContent& content) override;
  void KeepOwnWindowOnTop() override;
  std::optional<GbText> ChooseFileToOpen(const GbText& filter) override;
  // Emoticons:
  std::string BuiltInEmoticon(int number) override;
  std::optional<std::string> PictureAsDib(std::string_view bytes) override;

 private:
  static LRESULT CALLBACK TaskWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // Dispatches queued messages; false when WM_QUIT came, which is posted again for the main loop.
  bool DispatchQueued();

  DWORD uiThread_;
  UINT runTaskMessage_;
  HWND taskWindow_ = nullptr;
  HWND ownWindow_ = nullptr;
  UniqueHandle instanceMarker_;
  int nextHotkeyId_ = 33001;
};

}  // namespace quillo
