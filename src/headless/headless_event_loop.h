// The event loop of a headless program. Time is virtual: waits advance the clock and run
// whatever falls due, in order, so re-entrant event handling is exact and fast. Workers are
// real threads; what they post waits for the UI thread's next wait.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "core/ports/event_loop.h"

namespace quillo {

class HeadlessEventLoop : public EventLoop {
 public:
  HeadlessEventLoop() = default;
  ~HeadlessEventLoop() override;
  HeadlessEventLoop(const HeadlessEventLoop&) = delete;
  HeadlessEventLoop& operator=(const HeadlessEventLoop&) = delete;

  std::uint64_t TickCount() override { return now_; }
  bool WaitProcessingEventsUntil(int ms, const std::function<bool()>& done) override;
  void ProcessPendingEvents() override;
  void Sleep(int ms) override { now_ += static_cast<std::uint64_t>(ms); }
  void RunOnUiThread(std::function<void()> task) override;
  bool StartWorker(std::function<void()> routine) override;
  // The local clock runs on with the virtual clock.
  LocalDateTime LocalNow() override;
  bool Uses24HourClock() override { return hour24_; }

  // Runs `task` at virtual time now + `delayMs` on the UI thread.
  void Schedule(int delayMs, std::function<void()> task);
  // Waits for started workers to finish, then runs every queued and due task.
  void JoinWorkers();
  // Waits for started workers to finish, running nothing.
  void WaitForWorkers();
  // While held, what other threads post to the UI thread waits (a slow worker, in effect).
  void HoldPosts(bool hold) { postsHeld_ = hold; }
  // While refused, no worker thread can be started.
  void RefuseWorkers(bool refuse) { workersRefused_ = refuse; }
  bool OnUiThread() const { return std::this_thread::get_id() == uiThread_; }
  void SetLocalTime(const LocalDateTime& time) { localTime_ = time, localTimeSetAt_ = now_; }
  void SetUses24HourClock(bool hour24) { hour24_ = hour24; }

 private:
  struct Timed {
    std::uint64_t due;
    std::uint64_t order;
    std::function<void()> task;
  };
  bool RunNextDue(std::uint64_t until);
  void DrainPosted();

  std::uint64_t now_ = 0;
  std::uint64_t nextOrder_ = 0;
  std::vector<Timed> timed_;
  std::thread::id uiThread_ = std::this_thread::get_id();
  std::mutex postedMutex_;
  std::deque<std::function<void()>> posted_;
  bool postsHeld_ = false;
  bool workersRefused_ = false;
  std::vector<std::thread> workers_;
  LocalDateTime localTime_{2019, 9, 13, 15, 30, 45};
  std::uint64_t localTimeSetAt_ = 0;
  bool hour24_ = true;
};

}  // namespace quillo
