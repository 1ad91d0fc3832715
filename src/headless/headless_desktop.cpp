/*
 * One program's process on a headless desktop, as a single object over the HeadlessSystem the
 * programs share. It keeps a fake millisecond clock with timed tasks and tasks posted from other
 * threads, and passes keys and text to the chat window only while that window is in front. It also
 * handles the clipboard, system-wide hotkeys, a registry map, dialogs answered beforehand,
 * generated pictures, and a local time that follows the clock. Dialogs and waits run the program's
 * events, so a task a test scheduled can fire while the program is inside one.
 */
#include "headless/headless_desktop.h"

#include <algorithm>
#include <ctime>

#include "core/activation.h"
#include "core/clipboard_reading.h"
#include "core/diagnostic_log.h"
#include "core/file.h"
#include "core/key_strokes.h"
#include "core/picture_facts.h"

namespace quillo {
namespace {

// A modifier by side as the window reads it (both Shift keys are Shift); 0 for other keys.
int ModifierAsRead(int virtualKey) {
  // Each case folds the side variants of a modifier onto the first code of its row, so either side
  // reads as the same key.
  switch (virtualKey) {
    case 0x10: case 0xA0: case 0xA1: return 0x10;
    case 0x11: case 0xA2: case 0xA3: return 0x11;
    case 0x12: case 0xA4: case 0xA5: return 0x12;
    case 0x5B: case 0x5C: return 0x5B;
    default: return 0;
  }
}

}  // namespace

HeadlessSystem::HeadlessSystem(GbText rootFolder) : root(std::move(rootFolder)) {}

// The object's own address serves as a window handle that differs for each desktop, and each
// desktop takes the next process id from the system.
HeadlessDesktop::HeadlessDesktop(HeadlessSystem& system)
    : system_(system),
      ownWindow_(reinterpret_cast<WindowRef>(this)),
      ownProcess_(system.nextProcessId++) {}

HeadlessDesktop::~HeadlessDesktop() {
  // Workers may still use this desktop, so it is torn down only after each one has finished.
  for (std::thread& worker : workers_) worker.join();
}

void HeadlessDesktop::Schedule(int delayMs, std::function<void()> task) {
  // A negative delay counts as 0. The order number breaks ties between tasks due in the same
  // millisecond.
  timed_.push_back({now_ + static_cast<std::uint64_t>(std::max(delayMs, 0)), nextOrder_++,
                    std::move(task)});
}

bool HeadlessDesktop::RunNextDue(std::uint64_t until) {
  auto next = std::min_element(timed_.begin(), timed_.end(), [](const Timed& a, const Timed& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  if (next == timed_.end() || next->due > until) return false;
  // The clock never goes back, even when a nested wait has already moved it past this due time.
  now_ = std::max(now_, next->due);
  // The task is taken out before it runs, because it may schedule or wait and so change timed_.
  std::function<void()> task = std::move(next->task);
  timed_.erase(next);
  task();  // may wait, and so run further tasks, itself
  return true;
}

void HeadlessDesktop::DrainPosted() {
  if (postsHeld_) return;
  for (;;) {
    std::function<void()> task;
    {
      std::lock_guard lock(postedMutex_);
      // The lock is held only to take one task, so a running task may post more; they run in this
      // same drain.
      if (posted_.empty()) return;
      task = std::move(posted_.front());
      posted_.pop_front();
    }
    task();
  }
}

bool HeadlessDesktop::WaitProcessingEventsUntil(int ms, const std::function<bool()>& done) {
  const std::uint64_t until = now_ + static_cast<std::uint64_t>(std::max(ms, 0));
  DrainPosted();
  if (done()) return true;
  // Posted tasks run after each timed one, and done is checked every time. The wait therefore ends
  // at the first task that satisfies it, with the clock at that task's due time.
  while (RunNextDue(until)) {
    DrainPosted();
    if (done()) return true;
  }
  // When nothing finished, the full time still passes: at now 100, a 50 ms wait ends at 150.
  now_ = std::max(now_, until);
  return done();
}

void HeadlessDesktop::ProcessPendingEvents() {
  // Runs posted tasks and the timed tasks already due, without moving the clock.
  DrainPosted();
  while (RunNextDue(now_)) DrainPosted();
}

void HeadlessDesktop::RunOnUiThread(std::function<void()> task) {
  // On the UI thread the task runs at once; from any other thread it waits for the next drain.
  if (std::this_thread::get_id() == uiThread_) {
    task();
    return;
  }
  std::lock_guard lock(postedMutex_);
  posted_.push_back(std::move(task));
}

bool HeadlessDesktop::StartWorker(std::function<void()> routine) {
  if (workersRefused_) return false;
  workers_.emplace_back([routine = std::move(routine)] {
    try {
      routine();
    } catch (...) {
      // A worker's failure ends only that worker.
      LogCurrentFailure("工作线程");
    }
  });
  return true;
}

void HeadlessDesktop::JoinWorkers() {
  for (std::thread& worker : workers_) worker.join();
  workers_.clear();
  // Tasks the workers posted run here, once every worker has ended.
  ProcessPendingEvents();
}

void HeadlessDesktop::PlaceOwnWindow(const WindowPlace& place) {
  // Both changes are compared before place_ is replaced. The resize handler runs before the move
  // handler, and neither runs when nothing changed.
  const bool resized = place.width != place_.width || place.height != place_.height;
  const bool moved = place.left != place_.left || place.top != place_.top;
  place_ = place;
  if (resized && resizeHandler_) resizeHandler_();
  if (moved && moveHandler_) moveHandler_();
}

void HeadlessDesktop::DestroyOwnWindow() {
  if (destroyed_) return;
  destroyed_ = true;
  if (destroyHandler_) destroyHandler_();
}

bool HeadlessDesktop::InstanceMarkerExists(const GbText& name) {
  // A marker this desktop created does not count as existing for itself, while one created by
  // another desktop does. A new name is claimed, so when two desktops ask for the same name, the
  // second gets true.
  if (ownMarkers_.count(name) != 0) return false;
  if (!system_.namedEvents.insert(name).second) return true;
  ownMarkers_.insert(name);
  return false;
}

bool HeadlessDesktop::CreateInstanceMarker(const GbText& name) {
  system_.namedEvents.insert(name);
  ownMarkers_.insert(name);
  return true;
}

GbText HeadlessDesktop::WindowClassName(WindowRef window) {
  auto found = system_.windowClasses.find(window);
  return found == system_.windowClasses.end() ? GbText() : found->second;
}

void HeadlessDesktop::PressKeys(const std::vector<int>& virtualKeys) {
  keyPresses_.push_back(virtualKeys);
  inputs_.push_back({now_, virtualKeys, {}});
  // As the platform does: a held key is down until a stroke lets it go (the user's held keys
  // repeat, so they are down again at every press), and the window reads each key that goes
  // down together with the modifiers down at that moment.
  std::vector<int> down = system_.heldKeys;
  for (const KeyStroke& stroke : KeyStrokesFor(virtualKeys, system_.heldKeys)) {
    if (stroke.up) {
      std::erase(down, stroke.virtualKey);
    } else if (ModifierAsRead(stroke.virtualKey) != 0) {
      down.push_back(stroke.virtualKey);
    } else if (system_.foreground == system_.chat.window && system_.chat.window != 0) {
      // Keys reach this point only while the chat's nonzero window is in front. Modifier strokes
      // still update down when it is not.
      std::vector<int> combination;
      for (int key : down) {
        const int modifier = ModifierAsRead(key);
        // Each read modifier appears once, so both Shift keys down add a single Shift.
        if (std::find(combination.begin(), combination.end(), modifier) == combination.end()) {
          combination.push_back(modifier);
        }
      }
      combination.push_back(stroke.virtualKey);
      system_.chat.queued.push_back({combination});
      // The keys are handled at once only when the queue was empty. Otherwise a paste ahead is
      // still waiting, and these keys wait behind it in order.
      if (system_.chat.queued.size() == 1) HandleChatKeys();
    }
  }
}

void HeadlessDesktop::HandleChatKeys() {
  HeadlessChatInput& chat = system_.chat;
  // Only this exact combination is delayed. Any other keys wait only when a paste is ahead of
  // them.
  const std::vector<int> paste{17, 86};
  while (!chat.queued.empty()) {
    HeadlessChatInput::QueuedKeys& next = chat.queued.front();
    // delayStarted makes the rerun after the delay deliver this paste instead of delaying it
    // again.
    if (next.keys == paste && !next.delayStarted) {
      next.delayStarted = true;
      int delay = chat.pasteDelayMs;
      if (!chat.nextPasteDelaysMs.empty()) {
        delay = chat.nextPasteDelaysMs.front();
        chat.nextPasteDelaysMs.pop_front();
      }
      // With a delay of 200, the handler reruns 200 ms later and delivers the paste and everything
      // queued after it, in order. A delay of 0 falls through and delivers at once.
      if (delay > 0) Schedule(delay, [this] { HandleChatKeys(); });
      // A chat that never pastes keeps everything behind it.
      if (delay != 0) return;
    }
    const std::vector<int> keys = std::move(next.keys);
    chat.queued.pop_front();
    chat.ReceiveKeys(keys, system_.clipboard);
  }
}

void HeadlessDesktop::TypeText(const GbText& text) {
  // Every text is recorded, but the chat receives it only when its nonzero window is in front.
  inputs_.push_back({now_, {}, text});
  if (system_.foreground == system_.chat.window && system_.chat.window != 0) {
    system_.chat.ReceiveText(text);
  }
}

std::optional<ClipboardContent> HeadlessDesktop::ReadClipboard(std::size_t limit) {
  if (system_.clipboard.heldByAnotherProgram) return std::nullopt;
  std::vector<ListedFormat> listed;
  for (const HeadlessClipboard::Item& item : system_.clipboard.items) {
    listed.push_back({item.id, system_.clipboard.NameOf(item.id)});
  }
  const auto read = [&](std::uint32_t id) -> std::optional<std::string> {
    const HeadlessClipboard::Item* item = system_.clipboard.Find(id);
    // Each format read moves the fake clock forward, so the clock handed to
    // ReadClipboardWithinBudget shows the rendering time.
    now_ += static_cast<std::uint64_t>(item->renderMs);  // the clipboard stays open meanwhile
    // Its own promises too: the program keeps their data and redeems nothing.
    return item->bytes;
  };
  return ReadClipboardWithinBudget(listed, limit, read, [&] { return now_; });
}

bool HeadlessDesktop::WriteClipboard(const ClipboardContent& content) {
  if (system_.clipboard.heldByAnotherProgram) return false;
  system_.clipboard.Put(content);
  return true;
}

bool HeadlessDesktop::OfferClipboard(const ClipboardContent& promised,
                                     const ClipboardContent& immediate, ClipboardReadHandler onRead) {
  if (system_.clipboard.heldByAnotherProgram) return false;
  ClipboardContent content = promised;
  content.insert(content.end(), immediate.begin(), immediate.end());
  system_.clipboard.Put(content);
  // Promised formats were put first, so they are the first promised.size() items.
  for (std::size_t i = 0; i < promised.size(); ++i) system_.clipboard.items[i].promised = true;
  system_.clipboard.onPromisedRead = std::move(onRead);
  // A clipboard manager hears of the change and reads at once, in its own process.
  if (const std::uint32_t manager = system_.clipboardManager) {
    // The delay is 0, so the manager reads at the program's next event processing, after this
    // offer has returned.
    Schedule(0, [this, manager] { system_.clipboard.ReadAll(manager); });
  }
  return true;
}

std::vector<std::uint32_t> HeadlessDesktop::WindowProcesses(WindowRef window) {
  const HeadlessChatInput& chat = system_.chat;
  if (IsOwnProcessWindow(window)) return {ownProcess_};
  // Windows other than the program's own and the chat's have no known process.
  if (window == 0 || window != chat.window) return {};
  // A Store-app chat's window lists the frame host first, then the chat's own process.
  if (chat.frameHostProcess != 0) return {chat.frameHostProcess, chat.process};
  return {chat.process};
}

std::vector<ProcessLink> HeadlessDesktop::RunningProcesses() {
  const HeadlessChatInput& chat = system_.chat;
  std::vector<ProcessLink> running = system_.processes;
  running.push_back({ownProcess_, 0});
  running.push_back({chat.process, 0});
  // The helper is listed with the chat program as its parent; the other entries have parent 0.
  running.push_back({chat.helperProcess, chat.process});
  if (chat.frameHostProcess != 0) running.push_back({chat.frameHostProcess, 0});
  return running;
}

int HeadlessDesktop::RegisterHotkey(int virtualKey) {
  // Returns 0 when any program on the system already holds this key.
  if (system_.takenHotkeys.count(virtualKey) != 0) return 0;
  system_.takenHotkeys.insert(virtualKey);
  hotkeys_[nextHotkeyId_] = virtualKey;
  return nextHotkeyId_++;
}

int HeadlessDesktop::HotkeyIdOf(int virtualKey) const {
  for (const auto& [id, key] : hotkeys_) {
    if (key == virtualKey) return id;
  }
  return 0;
}

void HeadlessDesktop::UnregisterHotkey(int id) {
  auto found = hotkeys_.find(id);
  if (found == hotkeys_.end()) return;
  // Frees the key for every program on the system; an unknown id does nothing.
  system_.takenHotkeys.erase(found->second);
  hotkeys_.erase(found);
}

GbText HeadlessDesktop::FolderPath(SpecialFolder folder) {
  const char* relative = folder == SpecialFolder::kAppData   ? "AppData\\Roaming"
                         : folder == SpecialFolder::kDesktop ? "Desktop"
                                                             : "AppData\\Local\\Temp";
  GbText path = system_.root;
  for (const char* step : {"AppData", "AppData\\Roaming", "AppData\\Local", relative}) {
    CreateFolder(system_.root + "\\" + step);
  }
  return path + "\\" + relative + "\\";
}

void HeadlessDesktop::ShellOpen(const GbText& target, ShowMode mode) {
  shellOpens_.push_back({target, mode});
}

GbText HeadlessDesktop::ReadRegistryText(const GbText& key, const GbText& valueName) {
  auto found = system_.registry.find({key, valueName});
  return found == system_.registry.end() ? GbText() : found->second;
}

bool HeadlessDesktop::WriteRegistryText(const GbText& key, const GbText& valueName,
                                        const GbText& value) {
  system_.registry[{key, valueName}] = value;
  return true;
}

bool HeadlessDesktop::DeleteRegistryValue(const GbText& key, const GbText& valueName) {
  return system_.registry.erase({key, valueName}) != 0;
}

std::optional<GbText> HeadlessDesktop::ChooseFileToOpen(const GbText& filter) {
  fileDialogFilters_.push_back(filter);
  // Modal, as on the platform: the dialog is in front, and its loop runs the program's events.
  const WindowRef before = system_.foreground;
  // Events run while the dialog is in front, for the time a test set with the answer; that time is
  // reset to 0 for later dialogs.
  system_.foreground = DialogWindow();
  WaitProcessingEvents(std::exchange(nextFileDialogMs_, 0));
  // The previous window is restored only if nothing else came to the front during the wait.
  if (system_.foreground == DialogWindow()) system_.foreground = before;
  // The answer is consumed, so a second dialog with no new answer set cancels.
  return std::exchange(nextFileChoice_, std::nullopt);
}

// Emoticons:
std::string HeadlessDesktop::BuiltInEmoticon(int number) {
  // Outside 1 to 42 there is no emoticon, and the result is empty.
  if (number < 1 || number > 42) return {};
  std::string gif("GIF89a\x38\x00\x38\x00\x80\x00\x00", 13);
  gif += std::string("\xFF\xD2\x4C\x4A\x2C\x1E", 6);  // two colours
  gif += std::string("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
  for (int frame = 0; frame < 2; ++frame) {
    gif += std::string("\x21\xF9\x04\x04\x08\x00\x00\x00", 8);  // 80 ms
    gif += '\x2C';
    // The number is written into each frame, so different numbers give different bytes.
    gif += static_cast<char>(number);
    gif += std::string("\x00\x00\x00\x01\x00\x01\x00\x00", 8);
    // One pixel of colour `frame`, LZW-coded with a minimum code size of 2.
    gif += std::string(frame == 0 ? "\x02\x02\x44\x01\x00" : "\x02\x02\x4C\x01\x00", 5);
  }
  gif += '\x3B';
  return gif;
}

std::optional<std::string> HeadlessDesktop::PictureAsDib(std::string_view bytes) {
  const PictureFacts facts = ReadPictureFacts(bytes);
  if (facts.kind == PictureKind::kNone || !facts.complete) return std::nullopt;
  // Four bytes per pixel: a 2 by 3 picture gives 24 bytes.
  const std::uint32_t pixelBytes = static_cast<std::uint32_t>(facts.width) * facts.height * 4;
  std::string dib;
  const auto put32 = [&dib](std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) dib.push_back(static_cast<char>(value >> shift));
  };
  // Ten little-endian 32-bit values make up the 40-byte header, which starts with its own size.
  put32(40);
  put32(static_cast<std::uint32_t>(facts.width));
  put32(static_cast<std::uint32_t>(facts.height));
  put32(1 | 32 << 16);  // planes, bits per pixel
  put32(0);             // BI_RGB
  put32(pixelBytes);
  for (int i = 0; i < 4; ++i) put32(0);
  dib.append(pixelBytes, '\xFF');  // white: what lies under the picture
  return dib;
}

GbText HeadlessDesktop::ProgramPath() { return system_.root + "\\Programs\\Quillo.exe"; }

// Maintenance.
LocalDateTime HeadlessDesktop::LocalNow() {
  std::tm time{};
  time.tm_year = localTime_.year - 1900;
  time.tm_mon = localTime_.month - 1;
  time.tm_mday = localTime_.day;
  time.tm_hour = localTime_.hour;
  time.tm_min = localTime_.minute;
  time.tm_sec = localTime_.second;
  // The result is the local time that was set, plus the whole seconds passed since then on the
  // fake clock. timegm and gmtime_r only do calendar arithmetic here, so no time zone applies:
  // 23:59:30 set 30 500 ms ago gives 00:00:00 the next day.
  const std::time_t seconds = timegm(&time) + static_cast<std::time_t>((now_ - localTimeSetAt_) / 1000);
  gmtime_r(&seconds, &time);
  return {time.tm_year + 1900, time.tm_mon + 1, time.tm_mday, time.tm_hour, time.tm_min, time.tm_sec};
}

std::optional<GbText> HeadlessDesktop::ChooseFileToOpenFrom(const GbText& filter,
                                                           const GbText& initialPath) {
  fileDialogInitialPaths_.push_back(initialPath);
  // Whether a click could take the focus while the dialog is open follows from the no-activate
  // extended style.
  activatableDuringDialog_ = (exStyle_ & kExStyleNoActivate) == 0;
  return ChooseFileToOpen(filter);
}

std::optional<GbText> HeadlessDesktop::ChooseFolder(const GbText& title) {
  activatableDuringDialog_ = (exStyle_ & kExStyleNoActivate) == 0;
  return std::exchange(nextFolderChoice_, std::nullopt);
}

Answer HeadlessDesktop::AskYesNoCancel(const GbText& title, const GbText& text) {
  activatableDuringDialog_ = (exStyle_ & kExStyleNoActivate) == 0;
  questions_.push_back(title + "|" + text);
  // The answer is consumed, so the next question with no new answer set is cancelled.
  return std::exchange(nextAnswer_, Answer::kCancel);
}

// Placement.

GbText HeadlessDesktop::WindowTitle(WindowRef window) {
  ++titleReads_;
  auto found = system_.windows.find(window);
  return found == system_.windows.end() ? GbText() : found->second.title;
}

GbText HeadlessDesktop::WindowProgramName(WindowRef window) {
  ++programLookups_;
  auto found = system_.windows.find(window);
  return found == system_.windows.end() ? GbText() : found->second.programName;
}

WindowPlace HeadlessDesktop::WindowRectangle(WindowRef window) {
  // The program's own window is answered from place_, not from the system's window list.
  if (window == ownWindow_) return place_;
  auto found = system_.windows.find(window);
  return found == system_.windows.end() ? WindowPlace{} : found->second.rectangle;
}

std::vector<ScreenArea> HeadlessDesktop::Monitors() {
  if (!system_.monitors.empty()) return system_.monitors;
  // When no monitors are listed, there is one monitor at the origin with the screen's size.
  return {{0, 0, system_.screen.width, system_.screen.height}};
}

void HeadlessDesktop::SizeOwnWindowFromBottom(int minimumHeight) {
  constexpr int kStep = 10;
  // The target adds any pending drag, then is raised to at least minimumHeight. The drag is used
  // only once.
  const int target = std::max(place_.height + nextSizingDrag_, minimumHeight);
  nextSizingDrag_ = 0;
  // The height moves 10 at a time, calling PlaceOwnWindow at each step, so the resize handler sees
  // every size. Height 300 with a drag of -35 goes 290, 280, 270, 265.
  while (place_.height != target) {
    WindowPlace place = place_;
    place.height = place.height < target ? std::min(place.height + kStep, target)
                                         : std::max(place.height - kStep, target);
    PlaceOwnWindow(place);
  }
}

}  // namespace quillo
