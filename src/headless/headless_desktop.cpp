#include "headless/headless_desktop.h"

#include <algorithm>

#include "core/file.h"
#include "core/picture_facts.h"

namespace quillo {

HeadlessSystem::HeadlessSystem(GbText rootFolder) : root(std::move(rootFolder)) {}

HeadlessDesktop::HeadlessDesktop(HeadlessSystem& system)
    : system_(system), ownWindow_(reinterpret_cast<WindowRef>(this)) {}

HeadlessDesktop::~HeadlessDesktop() {
  for (std::thread& worker : workers_) worker.join();
}

void HeadlessDesktop::Schedule(int delayMs, std::function<void()> task) {
  timed_.push_back({now_ + static_cast<std::uint64_t>(std::max(delayMs, 0)), nextOrder_++,
                    std::move(task)});
}

bool HeadlessDesktop::RunNextDue(std::uint64_t until) {
  auto next = std::min_element(timed_.begin(), timed_.end(), [](const Timed& a, const Timed& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  if (next == timed_.end() || next->due > until) return false;
  now_ = std::max(now_, next->due);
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
      if (posted_.empty()) return;
      task = std::move(posted_.front());
      posted_.pop_front();
    }
    task();
  }
}

void HeadlessDesktop::WaitProcessingEvents(int ms) {
  const std::uint64_t until = now_ + static_cast<std::uint64_t>(std::max(ms, 0));
  DrainPosted();
  while (RunNextDue(until)) DrainPosted();
  now_ = std::max(now_, until);
}

void HeadlessDesktop::ProcessPendingEvents() {
  DrainPosted();
  while (RunNextDue(now_)) DrainPosted();
}

void HeadlessDesktop::RunOnUiThread(std::function<void()> task) {
  if (std::this_thread::get_id() == uiThread_) {
    task();
    return;
  }
  std::lock_guard lock(postedMutex_);
  posted_.push_back(std::move(task));
}

void HeadlessDesktop::StartWorker(std::function<void()> routine) {
  workers_.emplace_back([routine = std::move(routine)] {
    try {
      routine();
    } catch (...) {
      // A worker's failure ends only that worker.
    }
  });
}

void HeadlessDesktop::JoinWorkers() {
  for (std::thread& worker : workers_) worker.join();
  workers_.clear();
  ProcessPendingEvents();
}

void HeadlessDesktop::PlaceOwnWindow(const WindowPlace& place) {
  const bool resized = place.width != place_.width || place.height != place_.height;
  place_ = place;
  if (resized && resizeHandler_) resizeHandler_();
}

void HeadlessDesktop::DestroyOwnWindow() {
  if (destroyed_) return;
  destroyed_ = true;
  if (destroyHandler_) destroyHandler_();
}

bool HeadlessDesktop::InstanceMarkerExists(const GbText& name) {
  return system_.namedEvents.count(name) != 0;
}

bool HeadlessDesktop::CreateInstanceMarker(const GbText& name) {
  system_.namedEvents.insert(name);
  return true;
}

GbText HeadlessDesktop::WindowClassName(WindowRef window) {
  auto found = system_.windowClasses.find(window);
  return found == system_.windowClasses.end() ? GbText() : found->second;
}

void HeadlessDesktop::PressKeys(const std::vector<int>& virtualKeys) {
  keyPresses_.push_back(virtualKeys);
  inputs_.push_back({now_, virtualKeys, {}});
  if (system_.foreground == system_.chat.window && system_.chat.window != 0) {
    system_.chat.ReceiveKeys(virtualKeys, system_.clipboard);
  }
}

void HeadlessDesktop::TypeText(const GbText& text) {
  inputs_.push_back({now_, {}, text});
  if (system_.foreground == system_.chat.window && system_.chat.window != 0) {
    system_.chat.ReceiveText(text);
  }
}

std::optional<ClipboardContent> HeadlessDesktop::ReadClipboard(std::size_t limit) {
  if (system_.clipboard.heldByAnotherProgram) return std::nullopt;
  ClipboardContent content = system_.clipboard.Content();
  if (content.size() > limit) content.resize(limit);
  return content;
}

bool HeadlessDesktop::WriteClipboard(const ClipboardContent& content) {
  if (system_.clipboard.heldByAnotherProgram) return false;
  system_.clipboard.Put(content);
  return true;
}

int HeadlessDesktop::RegisterHotkey(int virtualKey) {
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
  return std::exchange(nextFileChoice_, std::nullopt);
}

// Emoticons:
std::string HeadlessDesktop::BuiltInEmoticon(int number) {
  if (number < 1 || number > 42) return {};
  std::string gif("GIF89a\x38\x00\x38\x00\x80\x00\x00", 13);
  gif += std::string("\xFF\xD2\x4C\x4A\x2C\x1E", 6);  // two colours
  gif += std::string("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
  for (int frame = 0; frame < 2; ++frame) {
    gif += std::string("\x21\xF9\x04\x04\x08\x00\x00\x00", 8);  // 80 ms
    gif += '\x2C';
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
  const std::uint32_t pixelBytes = static_cast<std::uint32_t>(facts.width) * facts.height * 4;
  std::string dib;
  const auto put32 = [&dib](std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) dib.push_back(static_cast<char>(value >> shift));
  };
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

}  // namespace quillo
