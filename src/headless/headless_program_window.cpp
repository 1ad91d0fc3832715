/*
 * Plays the program's own window and process against the shared system. Named instance markers
 * live in the system, so a second program on it sees them, and placement changes call the move and
 * resize handlers.
 */
#include "headless/headless_program_window.h"

#include <algorithm>

namespace quillo {

// The ref comes from this object's address, so each window differs, and the dialog and second
// windows take the next two refs.
HeadlessProgramWindow::HeadlessProgramWindow(HeadlessSystem& system)
    : system_(system),
      ownWindow_(reinterpret_cast<WindowRef>(this)),
      ownProcess_(system.nextProcessId++) {}

HeadlessProgramWindow::~HeadlessProgramWindow() {
  for (auto& [name, holder] : system_.namedEvents) {
    // The name stays taken, but a later forward call finds no one to call.
    if (holder == this) holder = nullptr;
  }
}

bool HeadlessProgramWindow::InstanceMarkerExists(const GbText& name) {
  // Checking a free name also claims it, so only the first program to ask is told it is alone.
  if (ownMarkers_.count(name) != 0) return false;
  if (!system_.namedEvents.emplace(name, this).second) return true;
  ownMarkers_.insert(name);
  return false;
}

bool HeadlessProgramWindow::CreateInstanceMarker(const GbText& name) {
  // A name another program holds keeps that holder.
  system_.namedEvents.emplace(name, this);
  ownMarkers_.insert(name);
  return true;
}

void HeadlessProgramWindow::CallRunningInstanceForward(const GbText& name) {
  const auto holder = system_.namedEvents.find(name);
  if (holder == system_.namedEvents.end() || holder->second == nullptr) return;
  if (holder->second->calledForwardHandler_) holder->second->calledForwardHandler_();
}

Rect HeadlessProgramWindow::WorkArea() {
  if (system_.workArea.width > 0 && system_.workArea.height > 0) return system_.workArea;
  return {0, 0, system_.screen.width, system_.screen.height};
}

void HeadlessProgramWindow::PlaceOwnWindow(const Rect& place) {
  const bool resized = place.width != place_.width || place.height != place_.height;
  const bool moved = place.left != place_.left || place.top != place_.top;
  place_ = place;
  // Handlers run after the new place is stored, resize before move.
  if (resized && resizeHandler_) resizeHandler_();
  if (moved && moveHandler_) moveHandler_();
}

void HeadlessProgramWindow::SizeOwnWindowFromBottom(int minimumHeight) {
  constexpr int kStep = 10;
  // Example: height 950, drag -25 and minimum 900 give target 925, reached through 940, 930 and
  // 925, each a resize.
  const int target = std::max(place_.height + nextSizingDrag_, minimumHeight);
  nextSizingDrag_ = 0;
  while (place_.height != target) {
    Rect place = place_;
    place.height = place.height < target ? std::min(place.height + kStep, target)
                                         : std::max(place.height - kStep, target);
    PlaceOwnWindow(place);
  }
}

void HeadlessProgramWindow::DestroyOwnWindow() {
  if (destroyed_) return;
  destroyed_ = true;
  if (destroyHandler_) destroyHandler_();
}

void HeadlessProgramWindow::EndProcess(int exitCode) {
  exitCode_ = exitCode;
  // Nothing is stopped here; the code and the clipboard are only recorded.
  clipboardAtExit_ = system_.clipboard.Content();
}

}  // namespace quillo
