// The desktop operations the application uses, in the application's own words. The Win32
// backend is the product; the headless backend stands in for it in native tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/http_transport.h"
#include "core/text.h"

namespace quillo {

enum class SpecialFolder { kAppData, kDesktop, kTemp };
enum class ShowMode { kNormal, kMaximized };

// An opaque reference to a top-level window of any program; 0 is "none".
using WindowRef = std::uintptr_t;

struct ScreenSize {
  int width = 0;
  int height = 0;
};

// One format on the clipboard with its data by value. A registered format (an id from 0xC000)
// carries its name: ids differ between sessions, names do not. Standard formats have no name.
struct ClipboardFormat {
  std::uint32_t id = 0;
  GbText name;
  std::string bytes;
  bool operator==(const ClipboardFormat&) const = default;
};

// The clipboard's formats in the order the clipboard lists them.
using ClipboardContent = std::vector<ClipboardFormat>;

struct WindowPlace {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const WindowPlace&) const = default;
};

// Placement: a monitor's area in screen coordinates, and a point on the screen.
using ScreenArea = WindowPlace;
struct ScreenPoint {
  int x = 0;
  int y = 0;
};

// Maintenance: a local date and time as the user's clock shows it.
struct LocalDateTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};
// The answer to a question box with Yes, No and Cancel.
enum class Answer { kYes, kNo, kCancel };

// A running process and the one that started it (0 when that is not known).
struct ProcessLink {
  std::uint32_t process = 0;
  std::uint32_t parent = 0;
};

// Asked when a program asks for a promised clipboard format, with the asking program's process
// id (0 when it opened the clipboard without a window, so it cannot be told): true hands the data over, false leaves the asking program
// without it and the promise standing for the next one.
using ClipboardReadHandler = std::function<bool(std::uint32_t readerProcess)>;

class Desktop {
 public:
  virtual ~Desktop() = default;

  // Waiting and events.
  virtual std::uint64_t TickCount() = 0;
  // Returns after `ms` milliseconds, running window events, timer ticks and hotkeys meanwhile.
  void WaitProcessingEvents(int ms) {
    WaitProcessingEventsUntil(ms, [] { return false; });
  }
  // WaitProcessingEvents that returns early, after an event, once `done` holds; returns `done`.
  virtual bool WaitProcessingEventsUntil(int ms, const std::function<bool()>& done) = 0;
  virtual void ProcessPendingEvents() = 0;
  // Blocks without running events.
  virtual void Sleep(int ms) = 0;
  // Runs `task` on the UI thread: at once when called there, otherwise queued.
  virtual void RunOnUiThread(std::function<void()> task) = 0;
  // Runs `routine` on a new worker thread whose handle is not kept. False when no thread could
  // be started (the backend logs why): `routine` never runs.
  virtual bool StartWorker(std::function<void()> routine) = 0;

  // Single instance: true when the named marker already exists (another instance runs, with
  // any rights); otherwise creates it for the life of the process, in the same step, so two
  // instances starting together never both find it missing.
  virtual bool InstanceMarkerExists(const GbText& name) = 0;
  // Creates the marker unless this process holds it already.
  virtual bool CreateInstanceMarker(const GbText& name) = 0;

  // Screen and the program's own window.
  virtual ScreenSize Screen() = 0;
  virtual WindowPlace OwnWindowPlace() = 0;
  virtual void PlaceOwnWindow(const WindowPlace& place) = 0;
  virtual std::uint32_t OwnExStyle() = 0;
  virtual void SetOwnExStyle(std::uint32_t style) = 0;
  // Colour key 0 and LWA_ALPHA; meaningful once the style holds WS_EX_LAYERED.
  virtual void SetOwnLayeredAlpha(int alpha) = 0;
  virtual void ShowOwnWindow(bool visible) = 0;
  // Puts the window above every other window again (always-on-top), without activating it.
  virtual void KeepOwnWindowOnTop() = 0;
  // Destroys the window, which raises its destroyed event.
  virtual void DestroyOwnWindow() = 0;
  // Ends the process once the current event is handled. Promises still on the clipboard are
  // made data first, so other programs can read them once this one has ended.
  virtual void EndProcess(int exitCode) = 0;
  virtual WindowRef OwnWindow() = 0;
  // 0 when no window is in front (the lock screen or another secure desktop is shown).
  virtual WindowRef ForegroundWindow() = 0;
  // True for every window of this process: the main window and the dialogs it shows.
  virtual bool IsOwnProcessWindow(WindowRef window) = 0;
  virtual GbText WindowClassName(WindowRef window) = 0;

  // Keys and hotkeys (virtual-key codes). Modifiers the user holds are let go first; then the
  // keys go down in order and up in reverse order.
  virtual void PressKeys(const std::vector<int>& virtualKeys) = 0;
  // Types `text` into the focused window as characters rather than keys, so every character
  // arrives as itself whatever the keyboard layout.
  virtual void TypeText(const GbText& text) = 0;
  // Returns the hotkey's id (33001, 33002, ... in order, never reused during a run), or 0 when
  // another program holds the key.
  virtual int RegisterHotkey(int virtualKey) = 0;
  virtual void UnregisterHotkey(int id) = 0;

  // Shell, folders and registry (HKEY_CURRENT_USER).
  // The folder's path with a trailing "\".
  virtual GbText FolderPath(SpecialFolder folder) = 0;
  virtual void ShellOpen(const GbText& target, ShowMode mode) = 0;
  // Empty when the value is missing or unreadable.
  virtual GbText ReadRegistryText(const GbText& key, const GbText& valueName) = 0;
  virtual bool WriteRegistryText(const GbText& key, const GbText& valueName, const GbText& value) = 0;
  virtual bool DeleteRegistryValue(const GbText& key, const GbText& valueName) = 0;
  // The program file's full path.
  virtual GbText ProgramPath() = 0;

  // The system's code page for 8-bit text, in which other programs read it (936 on Chinese
  // Windows).
  virtual int AnsiCodePage() = 0;
  // The clipboard's text (empty when it holds none).
  virtual GbText ClipboardText() = 0;
  // Every format on the clipboard, in order and by value, until `limit` have been read; a
  // format whose data cannot be had is left out. Nothing when another program keeps the
  // clipboard open for longer than about half a second.
  virtual std::optional<ClipboardContent> ReadClipboard(std::size_t limit) = 0;
  // Empties the clipboard and puts `content` on it in order, a named format under the id its
  // name is registered as. False when the clipboard stays busy or a format was not placed.
  virtual bool WriteClipboard(const ClipboardContent& content) = 0;
  // Empties the clipboard and puts `promised` on it as promises, then `immediate` by value.
  // When another program asks for a promised format, `onRead` is asked on the UI thread
  // whether to hand the data over; once handed over it stays on the clipboard for every
  // reader. This program's own reads (ReadClipboard, ClipboardText) take the data without
  // redeeming the promise. The promises end when the clipboard next changes. False when the
  // clipboard stays busy or a format was not placed.
  virtual bool OfferClipboard(const ClipboardContent& promised, const ClipboardContent& immediate,
                              ClipboardReadHandler onRead) = 0;
  // The processes that run the window's program: the window's own process, then, for a
  // frame the system draws around a Store app, the app's process. Empty without a window.
  virtual std::vector<std::uint32_t> WindowProcesses(WindowRef window) = 0;
  // Every running process with the process that started it, as the system lists them.
  virtual std::vector<ProcessLink> RunningProcesses() = 0;
  // True when the window's process runs at a higher integrity level than this one (started "as
  // administrator" while this one is not): the system drops the keys sent to it.
  virtual bool RunsAboveOwnIntegrity(WindowRef window) = 0;
  // A modal open-file dialog; `filter` pairs captions and patterns with "|", as
  // "[文档]|*.txt". Nothing when the user cancels.
  virtual std::optional<GbText> ChooseFileToOpen(const GbText& filter) = 0;

  // Network: the two HTTP transports and the code pages of the text a page declares.
  // Each exchange blocks its thread until the answer is read, a step fails or a timeout
  // expires; made on the UI thread, window events keep running meanwhile.
  // Text pages (WinHTTP): a failing step gives its number.
  virtual HttpTransportResult HttpTextExchange(const HttpTransportRequest& request) = 0;
  // Listings and downloads (WinINet): a failure yields fewer bytes or none, never a number.
  virtual HttpTransportResult HttpBytesExchange(const HttpTransportRequest& request) = 0;
  // Bytes in a Windows code page as the system's text; nullopt when the code page is unknown
  // or the bytes are not valid in it.
  virtual std::optional<GbText> DecodeCodePage(int codePage, std::string_view bytes) = 0;
  // Maintenance: the clock, and the dialogs of restore and of moving the data folder.
  virtual LocalDateTime LocalNow() = 0;
  // True when the user's locale shows hours 0-23, false for 1-12.
  virtual bool Uses24HourClock() = 0;
  // The open-file dialog with a file name filled in beforehand.
  virtual std::optional<GbText> ChooseFileToOpenFrom(const GbText& filter, const GbText& initialPath) = 0;
  // A folder-browse dialog (folders only); nothing when the user cancels.
  virtual std::optional<GbText> ChooseFolder(const GbText& title) = 0;
  // A task-modal question box owned by the window, with the question icon.
  virtual Answer AskYesNoCancel(const GbText& title, const GbText& text) = 0;
  // Placement: the foreground window's facts, the pointer, the monitors, and the user sizing
  // the program's own window.
  // The window's title; empty when it has none or it cannot be read.
  virtual GbText WindowTitle(WindowRef window) = 0;
  // The image file name, without its folder, of the program the window shows ("QQ.exe"): for
  // a Store app's frame, the app's; empty when the process is not found.
  virtual GbText WindowProgramName(WindowRef window) = 0;
  // The window's outer rectangle in screen coordinates.
  virtual WindowPlace WindowRectangle(WindowRef window) = 0;
  virtual ScreenPoint PointerPosition() = 0;
  // Every monitor's area, the primary monitor first; never empty.
  virtual std::vector<ScreenArea> Monitors() = 0;
  // The user drags the window's bottom edge until the left button comes up; the window's
  // height follows the pointer but never goes below `minimumHeight`. Returns when done.
  virtual void SizeOwnWindowFromBottom(int minimumHeight) = 0;
  // Emoticons:
  // The built-in animated emoticon `number` (1-42) as GIF bytes; empty when there is none.
  virtual std::string BuiltInEmoticon(int number) = 0;
  // The picture's first frame over white as a CF_DIB block (a 40-byte BITMAPINFOHEADER, then
  // 32-bit rows bottom-up); nothing when the bytes are no picture the system decodes.
  virtual std::optional<std::string> PictureAsDib(std::string_view bytes) = 0;
};

}  // namespace quillo
