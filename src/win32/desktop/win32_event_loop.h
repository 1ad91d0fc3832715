// The event loop on Win32: the UI thread's waits and queued tasks, worker threads and the clock.
#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <mutex>

#include "core/ports/event_loop.h"

namespace quillo {

// Made on the UI thread, whose tasks it runs; lives for the life of the process.
class Win32EventLoop final : public EventLoop {
 public:
  explicit Win32EventLoop(HINSTANCE instance);
  ~Win32EventLoop() override;
  Win32EventLoop(const Win32EventLoop&) = delete;
  Win32EventLoop& operator=(const Win32EventLoop&) = delete;

  std::uint64_t TickCount() override;
  bool WaitProcessingEventsUntil(int ms, const std::function<bool()>& done) override;
  void ProcessPendingEvents() override;
  void Sleep(int ms) override;
  void RunOnUiThread(std::function<void()> task) override;
  bool StartWorker(std::function<void()> routine) override;
  LocalDateTime LocalNow() override;
  bool Uses24HourClock() override;

  bool OnUiThread() const { return GetCurrentThreadId() == uiThread_; }
  // Dispatches queued messages; false when WM_QUIT came, which is posted again for the main loop.
  bool DispatchQueued();

 private:
  static LRESULT CALLBACK TaskWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // Runs the tasks other threads queued, in order.
  void RunQueuedTasks();

  DWORD uiThread_;
  UINT runTaskMessage_;
  HWND taskWindow_ = nullptr;
  std::mutex tasksMutex_;
  std::deque<std::function<void()>> tasks_;  // given by other threads, run on the UI thread
};

}  // namespace quillo
