// The wheel over a phrase list or a scrolled page. With "scroll inactive windows when I hover
// over them" off, the system sends wheel turns to the focused window of the program in front
// (the chat, or one of our edits), so a list or page, which never takes the focus, would never
// scroll; and the layout cuts the lists' scroll bars off. While the pointer is over one and the
// system routes the wheel by focus, a low-level mouse hook hands the turns over it to it.
#pragma once

#include <windows.h>

#include <atomic>
#include <memory>

#include "win32/input/mouse_hook_thread.h"

namespace quillo {

class ListWheel {
 public:
  ListWheel() = default;
  ~ListWheel() { StopWatching(); }
  ListWheel(const ListWheel&) = delete;
  ListWheel& operator=(const ListWheel&) = delete;

  void WatchOver(HWND list);
  void StopWatching();

 private:
  std::atomic<HWND> list_{nullptr};        // the list under the pointer
  std::unique_ptr<MouseHookThread> hook_;  // set while over a list; reads list_
};

}  // namespace quillo
