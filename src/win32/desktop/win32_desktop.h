// The desktop port on Win32: the product's implementation of every desktop operation.
#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include "core/desktop.h"
#include "win32/base/unique_handle.h"

namespace quillo {

// Key presses as SendInput events: the modifiers the user holds go up first, then every key
// goes down in the order given and up in reverse order (KeyStrokesFor).
std::vector<INPUT> KeyPressInputs(const std::vector<int>& virtualKeys,
                                  const std::vector<int>& heldModifiers = {});

// Characters typed as characters (KEYEVENTF_UNICODE): each UTF-16 unit goes down and up, so
// surrogate pairs arrive as pairs and every character arrives as itself.
std::vector<INPUT> UnicodeTypingInputs(std::u16string_view text);

// A window class name as the system compares it: GB18030, at most 49 bytes (a 50-byte buffer
// with its terminator), cut on a character boundary.
GbText ClassNameToGb(std::wstring_view className);

// A folder path with exactly one trailing "\" (empty stays empty).
std::wstring WithTrailingBackslash(std::wstring folder);

// Whether a program at integrity level `theirs` runs above one at `own` (SECURITY_MANDATORY_*_RID
// values), so that the system would drop the keys sent to it. A level that could not be read
// counts as above: a refused delivery is told to the user, dropped keys are not.
bool RunsAbove(std::optional<DWORD> theirs, std::optional<DWORD> own);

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
  bool WaitProcessingEventsUntil(int ms, const std::function<bool()>& done) override;
  void ProcessPendingEvents() override;
  void Sleep(int ms) override;
  void RunOnUiThread(std::function<void()> task) override;
  bool StartWorker(std::function<void()> routine) override;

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
  bool IsOwnProcessWindow(WindowRef window) override;
  GbText WindowClassName(WindowRef window) override;

  // Keys, typing and hotkeys (input/).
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
  bool OfferClipboard(const ClipboardContent& promised, const ClipboardContent& immediate,
                      ClipboardReadHandler onRead) override;
  std::vector<std::uint32_t> WindowProcesses(WindowRef window) override;
  std::vector<ProcessLink> RunningProcesses() override;
  // desktop_integrity.cpp
  bool RunsAboveOwnIntegrity(WindowRef window) override;
  void KeepOwnWindowOnTop() override;
  std::optional<GbText> ChooseFileToOpen(const GbText& filter) override;
  // Emoticons:
  std::string BuiltInEmoticon(int number) override;
  std::optional<std::string> PictureAsDib(std::string_view bytes) override;

  // Network (http/desktop_http.cpp).
  HttpTransportResult HttpTextExchange(const HttpTransportRequest& request) override;
  HttpTransportResult HttpBytesExchange(const HttpTransportRequest& request) override;
  std::optional<GbText> DecodeCodePage(int codePage, std::string_view bytes) override;
  // Maintenance (desktop_maintenance.cpp).
  LocalDateTime LocalNow() override;
  bool Uses24HourClock() override;
  std::optional<GbText> ChooseFileToOpenFrom(const GbText& filter, const GbText& initialPath) override;
  std::optional<GbText> ChooseFolder(const GbText& title) override;
  Answer AskYesNoCancel(const GbText& title, const GbText& text) override;
  // Placement.
  GbText WindowTitle(WindowRef window) override;
  GbText WindowProgramName(WindowRef window) override;
  WindowPlace WindowRectangle(WindowRef window) override;
  ScreenPoint PointerPosition() override;
  std::vector<ScreenArea> Monitors() override;
  void SizeOwnWindowFromBottom(int minimumHeight) override;

 private:
  // What the clipboard holds as promises of ours, by the id each is registered under.
  struct PromisedFormat {
    UINT id;
    std::string bytes;
    GbText label;
  };
  using Exchange = HttpTransportResult (*)(const HttpTransportRequest&);
  // Runs `exchange` on a thread of its own and waits for it until shortly after the request's
  // deadline (http/desktop_http.cpp); UnansweredExchange() when it has not ended by then.
  HttpTransportResult RunExchange(Exchange exchange, const HttpTransportRequest& request);
  // Waits until `done` is set or the tick count reaches `until`; on the UI thread, window
  // messages are dispatched meanwhile and a quit ends the wait. True when `done` was set.
  bool WaitForExchange(HANDLE done, std::uint64_t until);
  static LRESULT CALLBACK TaskWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // Dispatches queued messages; false when WM_QUIT came, which is posted again for the main loop.
  bool DispatchQueued();
  // Runs the tasks other threads queued, in order.
  void RunQueuedTasks();
  // Our own unredeemed promise of `format`, or null.
  const PromisedFormat* OwnPromise(UINT format) const;
  // The clipboard's promises (clipboard/desktop_clipboard.cpp): a program asks for one (the
  // reader holds the clipboard open), this program ends (all are rendered while it still owns
  // the clipboard), or the clipboard is emptied (they are gone).
  void RenderPromisedFormat(UINT format);
  void RenderAllPromisedFormats();
  void ForgetPromisedFormats();

  DWORD uiThread_;
  UINT runTaskMessage_;
  HWND taskWindow_ = nullptr;
  HWND ownWindow_ = nullptr;
  UniqueHandle instanceMarker_;
  std::mutex tasksMutex_;
  std::deque<std::function<void()>> tasks_;  // given by other threads, run on the UI thread
  int nextHotkeyId_ = 33001;
  // What the clipboard holds as promises of ours.
  std::vector<PromisedFormat> promised_;
  std::vector<UINT> placedIds_;  // every format we put there, promised or not
  ClipboardReadHandler onPromisedRead_;
};

}  // namespace quillo
