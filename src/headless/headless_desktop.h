// A desktop that exists only in memory, for native tests. Time is virtual: waits advance the
// clock and run whatever falls due, in order, so re-entrant event handling is exact and fast.
// Folders map onto a real temporary folder of the host, so files behave as on a disk.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/desktop.h"
#include "headless/headless_chat.h"
#include "headless/headless_web.h"

namespace quillo {

// What several programs on one desktop share: the registry, named objects, hotkeys, the
// foreground window. Two HeadlessDesktops on one system behave like two processes.
struct HeadlessSystem {
  explicit HeadlessSystem(GbText rootFolder);

  GbText root;  // host folder that stands for the user's profile
  ScreenSize screen{1280, 800};
  std::map<std::pair<GbText, GbText>, GbText> registry;
  std::set<GbText> namedEvents;
  std::set<int> takenHotkeys;  // virtual keys held by other programs
  std::vector<int> heldKeys;   // modifier keys the user holds down, by side (0xA0 left Shift)
  WindowRef foreground = 0;
  // Windows whose programs were started "as administrator".
  std::set<WindowRef> elevatedWindows;
  // A clipboard manager's process id: it reads everything put on the clipboard at once, the
  // exclusion marks notwithstanding. 0: none runs.
  std::uint32_t clipboardManager = 0;
  std::uint32_t nextProcessId = 100;
  // Other running processes, beside the chat program's own (HeadlessChatInput).
  std::vector<ProcessLink> processes;
  std::map<WindowRef, GbText> windowClasses;
  HeadlessClipboard clipboard;
  HeadlessChatInput chat;
  int ansiCodePage = 936;
  HeadlessWeb web;  // Network

  // Placement: other programs' windows, the pointer, and the monitors (none given: the screen
  // alone is the one monitor).
  struct ForeignWindow {
    GbText title;
    GbText programName;
    WindowPlace rectangle;
  };
  std::map<WindowRef, ForeignWindow> windows;
  ScreenPoint pointer{-30000, -30000};
  std::vector<ScreenArea> monitors;
};

// One input the program sent: a key combination, or characters typed as characters.
struct InputEvent {
  std::uint64_t at = 0;  // virtual time
  std::vector<int> keys;
  GbText typed;
  bool operator==(const InputEvent&) const = default;
};

struct ShellOpenCall {
  GbText target;
  ShowMode mode;
};

class HeadlessDesktop : public Desktop {
 public:
  explicit HeadlessDesktop(HeadlessSystem& system);
  ~HeadlessDesktop() override;

  // Runs `task` at virtual time now + `delayMs` on the UI thread.
  void Schedule(int delayMs, std::function<void()> task);
  // Runs every queued and due task, then waits for started workers to finish.
  void JoinWorkers();
  // While held, what other threads post to the UI thread waits (a slow worker, in effect).
  void HoldPosts(bool hold) { postsHeld_ = hold; }
  // While refused, no worker thread can be started.
  void RefuseWorkers(bool refuse) { workersRefused_ = refuse; }
  bool OnUiThread() const { return std::this_thread::get_id() == uiThread_; }

  // What the program did, for the tests to inspect.
  const std::vector<ShellOpenCall>& ShellOpens() const { return shellOpens_; }
  const std::vector<std::vector<int>>& KeyPresses() const { return keyPresses_; }
  // Key presses and typed text in order, with their times.
  const std::vector<InputEvent>& Inputs() const { return inputs_; }
  int Alpha() const { return alpha_; }
  bool OwnWindowVisible() const { return visible_; }
  // The exit code the program ended with, or -1 while it runs.
  int ExitCode() const { return exitCode_; }
  void SetDestroyHandler(std::function<void()> handler) { destroyHandler_ = std::move(handler); }
  // Told when the window's size changes, as the platform tells the window.
  void SetResizeHandler(std::function<void()> handler) { resizeHandler_ = std::move(handler); }
  // Told when the window's position changes, as the platform tells the window.
  void SetMoveHandler(std::function<void()> handler) { moveHandler_ = std::move(handler); }

  // Desktop.
  std::uint64_t TickCount() override { return now_; }
  bool WaitProcessingEventsUntil(int ms, const std::function<bool()>& done) override;
  void ProcessPendingEvents() override;
  void Sleep(int ms) override { now_ += ms; }
  void RunOnUiThread(std::function<void()> task) override;
  bool StartWorker(std::function<void()> routine) override;
  bool InstanceMarkerExists(const GbText& name) override;
  bool CreateInstanceMarker(const GbText& name) override;
  ScreenSize Screen() override { return system_.screen; }
  WindowPlace OwnWindowPlace() override { return place_; }
  void PlaceOwnWindow(const WindowPlace& place) override;
  std::uint32_t OwnExStyle() override { return exStyle_; }
  void SetOwnExStyle(std::uint32_t style) override { exStyle_ = style; }
  void SetOwnLayeredAlpha(int alpha) override { alpha_ = alpha; }
  void ShowOwnWindow(bool visible) override { visible_ = visible; }
  void KeepOwnWindowOnTop() override { ++topmostCalls_; }
  int TopmostCalls() const { return topmostCalls_; }
  void DestroyOwnWindow() override;
  void EndProcess(int exitCode) override {
    exitCode_ = exitCode;
    clipboardAtExit_ = system_.clipboard.Content();
  }
  // The clipboard as the process left it, once it has ended.
  const std::optional<ClipboardContent>& ClipboardAtExit() const { return clipboardAtExit_; }
  WindowRef OwnWindow() override { return ownWindow_; }
  WindowRef ForegroundWindow() override { return system_.foreground; }
  bool IsOwnProcessWindow(WindowRef window) override {
    return window != 0 && (window == ownWindow_ || window == DialogWindow());
  }
  // The open-file dialog's window while it is shown.
  WindowRef DialogWindow() const { return ownWindow_ + 1; }
  GbText WindowClassName(WindowRef window) override;
  void PressKeys(const std::vector<int>& virtualKeys) override;
  void TypeText(const GbText& text) override;
  int RegisterHotkey(int virtualKey) override;
  // The id this program registered `virtualKey` under, or 0.
  int HotkeyIdOf(int virtualKey) const;
  void UnregisterHotkey(int id) override;
  GbText FolderPath(SpecialFolder folder) override;
  void ShellOpen(const GbText& target, ShowMode mode) override;
  GbText ReadRegistryText(const GbText& key, const GbText& valueName) override;
  bool WriteRegistryText(const GbText& key, const GbText& valueName, const GbText& value) override;
  bool DeleteRegistryValue(const GbText& key, const GbText& valueName) override;
  GbText ProgramPath() override;
  int AnsiCodePage() override { return system_.ansiCodePage; }
  GbText ClipboardText() override { return system_.clipboard.Text().value_or(GbText()); }
  std::optional<ClipboardContent> ReadClipboard(std::size_t limit) override;
  bool WriteClipboard(const ClipboardContent& content) override;
  bool OfferClipboard(const ClipboardContent& promised, const ClipboardContent& immediate,
                      ClipboardReadHandler onRead) override;
  std::vector<std::uint32_t> WindowProcesses(WindowRef window) override;
  std::vector<ProcessLink> RunningProcesses() override;
  bool RunsAboveOwnIntegrity(WindowRef window) override {
    return system_.elevatedWindows.count(window) != 0;
  }
  std::optional<GbText> ChooseFileToOpen(const GbText& filter) override;
  // Emoticons: picture n is a small GIF whose one-pixel frames stand at x = n, so tests can
  // tell the pictures apart; the decoder reads the picture's size from its headers and
  // refuses what is no picture or is cut short, as the platform's does.
  std::string BuiltInEmoticon(int number) override;
  std::optional<std::string> PictureAsDib(std::string_view bytes) override;

  // What the next open-file dialog returns (nothing: the user cancels), after the user spent
  // `afterMs` in it; the dialog is in front and runs the program's events meanwhile.
  void AnswerNextFileDialog(std::optional<GbText> path, int afterMs = 0) {
    nextFileChoice_ = std::move(path);
    nextFileDialogMs_ = afterMs;
  }
  const std::vector<GbText>& FileDialogFilters() const { return fileDialogFilters_; }

  // Network: requests go to the system's web (headless_web.cpp).
  HttpTransportResult HttpTextExchange(const HttpTransportRequest& request) override;
  HttpTransportResult HttpBytesExchange(const HttpTransportRequest& request) override;
  std::optional<GbText> DecodeCodePage(int codePage, std::string_view bytes) override;
  // Maintenance: the local clock (it runs on with the virtual clock), the clock kind, the
  // folder dialog's and the question box's next answers, and what the dialogs were shown.
  LocalDateTime LocalNow() override;
  bool Uses24HourClock() override { return hour24_; }
  std::optional<GbText> ChooseFileToOpenFrom(const GbText& filter, const GbText& initialPath) override;
  std::optional<GbText> ChooseFolder(const GbText& title) override;
  Answer AskYesNoCancel(const GbText& title, const GbText& text) override;
  void SetLocalTime(const LocalDateTime& time) { localTime_ = time, localTimeSetAt_ = now_; }
  void SetUses24HourClock(bool hour24) { hour24_ = hour24; }
  void AnswerNextFolderDialog(std::optional<GbText> path) { nextFolderChoice_ = std::move(path); }
  void AnswerNextQuestion(Answer answer) { nextAnswer_ = answer; }
  const std::vector<GbText>& FileDialogInitialPaths() const { return fileDialogInitialPaths_; }
  const std::vector<GbText>& Questions() const { return questions_; }
  // Whether the window was activatable while the last dialog or question box was open.
  bool ActivatableDuringLastDialog() const { return activatableDuringDialog_; }

 private:
  struct Timed {
    std::uint64_t due;
    std::uint64_t order;
    std::function<void()> task;
  };
  bool RunNextDue(std::uint64_t until);
  void DrainPosted();
  // The chat handles its received keys in order, each Ctrl+V after its delay.
  void HandleChatKeys();
  void WaitIfOnUiThread(int ms);  // Network

  HeadlessSystem& system_;
  WindowRef ownWindow_;
  std::uint32_t ownProcess_;
  std::uint64_t now_ = 0;
  std::uint64_t nextOrder_ = 0;
  std::vector<Timed> timed_;
  // Maintenance.
  LocalDateTime localTime_{2019, 9, 13, 15, 30, 45};
  std::uint64_t localTimeSetAt_ = 0;
  bool hour24_ = true;
  std::optional<GbText> nextFolderChoice_;
  Answer nextAnswer_ = Answer::kCancel;
  std::vector<GbText> fileDialogInitialPaths_;
  std::vector<GbText> questions_;
  bool activatableDuringDialog_ = false;
  std::thread::id uiThread_ = std::this_thread::get_id();
  std::mutex postedMutex_;
  std::deque<std::function<void()>> posted_;
  bool postsHeld_ = false;
  bool workersRefused_ = false;
  std::vector<std::thread> workers_;
  WindowPlace place_{50, 50, 304, 950};
  std::uint32_t exStyle_ = 0;
  int alpha_ = 255;
  std::map<int, int> hotkeys_;  // id -> virtual key
  std::set<GbText> ownMarkers_;  // the named events this program made
  int nextHotkeyId_ = 33001;
  bool visible_ = false;
  int topmostCalls_ = 0;
  bool destroyed_ = false;
  int exitCode_ = -1;
  std::optional<ClipboardContent> clipboardAtExit_;
  std::function<void()> destroyHandler_;
  std::function<void()> resizeHandler_;
  std::function<void()> moveHandler_;
  std::vector<ShellOpenCall> shellOpens_;
  std::vector<std::vector<int>> keyPresses_;
  std::vector<InputEvent> inputs_;
  std::optional<GbText> nextFileChoice_;
  int nextFileDialogMs_ = 0;
  std::vector<GbText> fileDialogFilters_;

 public:
  // Placement.
  GbText WindowTitle(WindowRef window) override;
  GbText WindowProgramName(WindowRef window) override;
  WindowPlace WindowRectangle(WindowRef window) override;
  ScreenPoint PointerPosition() override { return system_.pointer; }
  void SetPointer(const ScreenPoint& at) { system_.pointer = at; }
  std::vector<ScreenArea> Monitors() override;
  // Follows the drag that DragNextSizingBy set, in steps as the system's sizing loop does.
  void SizeOwnWindowFromBottom(int minimumHeight) override;
  // The user's next drag of the bottom edge: by `pixels` downwards (negative: upwards).
  void DragNextSizingBy(int pixels) { nextSizingDrag_ = pixels; }
  // How often a window's title was read and its process looked up.
  int TitleReads() const { return titleReads_; }
  int ProgramLookups() const { return programLookups_; }

 private:
  int nextSizingDrag_ = 0;
  int titleReads_ = 0;
  int programLookups_ = 0;
};

}  // namespace quillo
