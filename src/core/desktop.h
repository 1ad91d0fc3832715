// The desktop operations the application uses, in the application's own words. The Win32
// backend is the product; the headless backend stands in for it in native tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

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
};

class Desktop {
 public:
  virtual ~Desktop() = default;

  // Waiting and events.
  virtual std::uint64_t TickCount() = 0;
  // Returns after `ms` milliseconds, running window events, timer ticks and hotkeys meanwhile.
  virtual void WaitProcessingEvents(int ms) = 0;
  virtual void ProcessPendingEvents() = 0;
  // Blocks without running events.
  virtual void Sleep(int ms) = 0;
  // Runs `task` on the UI thread: at once when called there, otherwise queued.
  virtual void RunOnUiThread(std::function<void()> task) = 0;
  // Runs `routine` on a new worker thread whose handle is not kept.
  virtual void StartWorker(std::function<void()> routine) = 0;

  // Single instance: true when the named marker already exists (another instance runs);
  // otherwise creates it for the life of the process.
  virtual bool InstanceMarkerExists(const GbText& name) = 0;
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
  // Ends the process once the current event is handled.
  virtual void EndProcess(int exitCode) = 0;
  virtual WindowRef OwnWindow() = 0;
  virtual WindowRef ForegroundWindow() = 0;
  virtual GbText WindowClassName(WindowRef window) = 0;

  // Keys and hotkeys (virtual-key codes). Keys go down in order, then up in the same order.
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
  // clipboard open beyond a few brief retries.
  virtual std::optional<ClipboardContent> ReadClipboard(std::size_t limit) = 0;
  // Empties the clipboard and puts `content` on it in order, a named format under the id its
  // name is registered as. False when the clipboard stays busy or a format was not placed.
  virtual bool WriteClipboard(const ClipboardContent& content) = 0;
  // A modal open-file dialog; `filter` pairs captions and patterns with "|", as
  // "[文档]|*.txt". Nothing when the user cancels.
  virtual std::optional<GbText> ChooseFileToOpen(const GbText& filter) = 0;

  // Emoticons:
  // The built-in animated emoticon `number` (1-42) as GIF bytes; empty when there is none.
  virtual std::string BuiltInEmoticon(int number) = 0;
  // The picture's first frame over white as a CF_DIB block (a 40-byte BITMAPINFOHEADER, then
  // 32-bit rows bottom-up); nothing when the bytes are no picture the system decodes.
  virtual std::optional<std::string> PictureAsDib(std::string_view bytes) = 0;
};

}  // namespace quillo
