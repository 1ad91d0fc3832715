// Time, the UI thread's events and worker threads.
#pragma once

#include <cstdint>
#include <functional>

namespace quillo {

// A local date and time as the user's clock shows it.
struct LocalDateTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

class EventLoop {
 public:
  virtual ~EventLoop() = default;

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

  virtual LocalDateTime LocalNow() = 0;
  // True when the user's locale shows hours 0-23, false for 1-12.
  virtual bool Uses24HourClock() = 0;
};

}  // namespace quillo
