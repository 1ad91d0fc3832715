/*
 * Answers questions about windows, processes, monitors and the caret from the shared system state.
 * The program's own window and processes are answered from the program window instead. Title reads
 * and program lookups are counted for the tests.
 */
#include "headless/headless_other_windows.h"

namespace quillo {

GbText HeadlessOtherWindows::WindowClassName(WindowRef window) {
  auto found = system_.windowClasses.find(window);
  return found == system_.windowClasses.end() ? GbText() : found->second;
}

GbText HeadlessOtherWindows::WindowTitle(WindowRef window) {
  ++titleReads_;
  auto found = system_.windows.find(window);
  return found == system_.windows.end() ? GbText() : found->second.title;
}

GbText HeadlessOtherWindows::WindowProgramName(WindowRef window) {
  ++programLookups_;
  auto found = system_.windows.find(window);
  return found == system_.windows.end() ? GbText() : found->second.programName;
}

Rect HeadlessOtherWindows::WindowRectangle(WindowRef window) {
  // The own window's place lives in the program window, not in the system's window list.
  if (window == own_.OwnWindow()) return own_.OwnWindowPlace();
  auto found = system_.windows.find(window);
  return found == system_.windows.end() ? Rect{} : found->second.rectangle;
}

std::vector<std::uint32_t> HeadlessOtherWindows::WindowProcesses(WindowRef window) {
  const HeadlessChatInput& chat = system_.chat;
  if (own_.IsOwnProcessWindow(window)) return {own_.Process()};
  // Checking 0 first keeps a chat with no window (0) from matching a 0 ref.
  if (window == 0 || window != chat.window) return {};
  // When the chat has a frame host, it is listed before the chat process.
  if (chat.frameHostProcess != 0) return {chat.frameHostProcess, chat.process};
  return {chat.process};
}

std::vector<ProcessLink> HeadlessOtherWindows::RunningProcesses() {
  const HeadlessChatInput& chat = system_.chat;
  std::vector<ProcessLink> running = system_.processes;
  running.push_back({own_.Process(), 0});
  running.push_back({chat.process, 0});
  // The chat's helper is linked to the chat process; the other added processes carry 0.
  running.push_back({chat.helperProcess, chat.process});
  if (chat.frameHostProcess != 0) running.push_back({chat.frameHostProcess, 0});
  return running;
}

std::vector<Rect> HeadlessOtherWindows::Monitors() {
  if (!system_.monitors.empty()) return system_.monitors;
  // With no monitors listed, the screen at the origin is the one monitor, 1280 by 800 by default.
  return {{0, 0, system_.screen.width, system_.screen.height}};
}

std::optional<Rect> HeadlessOtherWindows::CaretPlace(WindowRef window) {
  auto found = system_.carets.find(window);
  if (found == system_.carets.end()) return std::nullopt;
  return found->second;
}

Rect HeadlessOtherWindows::WorkAreaAt(ScreenPoint point) {
  const std::vector<Rect> monitors = Monitors();
  for (const Rect& monitor : monitors) {
    // Right and bottom edges are excluded: with two 1280-wide monitors side by side, x = 1280
    // falls in the second.
    if (point.x >= monitor.left && point.x < monitor.left + monitor.width &&
        point.y >= monitor.top && point.y < monitor.top + monitor.height) {
      return monitor;
    }
  }
  // A point off every monitor, like the default pointer at -30000, gets the first one; Monitors
  // never returns an empty list.
  return monitors.front();
}

bool HeadlessOtherWindows::BringToFront(WindowRef window) {
  // Any other ref, even one the system does not list, becomes the foreground window.
  if (window == 0 || system_.closedWindows.count(window) != 0) return false;
  system_.foreground = window;
  return true;
}

}  // namespace quillo
