// A low-level mouse hook on a thread of its own. The system holds every mouse event of every
// program until such a hook has answered, and drops a hook that answers late too often: on the
// UI thread, a file operation waiting for a busy file or a delivery's wait would stall the
// pointer everywhere.
#pragma once

#include <windows.h>

#include <functional>
#include <thread>

namespace quillo {

class MouseHookThread {
 public:
  // Called on the hook's thread with each mouse event (WM_MOUSEMOVE, WM_MOUSEWHEEL, ...); true
  // keeps the event from every window. It must not wait for the UI thread.
  using Handler = std::function<bool(WPARAM message, const MSLLHOOKSTRUCT& event)>;

  // Returns once the hook is set, or could not be set (see Hooked).
  explicit MouseHookThread(Handler handler);
  // Removes the hook and ends its thread.
  ~MouseHookThread();
  MouseHookThread(const MouseHookThread&) = delete;
  MouseHookThread& operator=(const MouseHookThread&) = delete;

  bool Hooked() const { return hooked_; }

 private:
  // The thread's entry: sets the hook, tells the constructor, and runs until told to quit.
  void Run(HANDLE ready);

  Handler handler_;
  DWORD threadId_ = 0;
  bool hooked_ = false;
  std::thread thread_;
};

}  // namespace quillo
