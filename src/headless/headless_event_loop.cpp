/*
 * A fake UI thread on a millisecond counter that moves only inside waits and timed tasks. Timed
 * tasks run by due time, then by scheduling order, and tasks posted from other threads run between
 * them. Workers are real threads, joined on destruction or by JoinWorkers.
 */
#include "headless/headless_event_loop.h"

#include <algorithm>
#include <ctime>

#include "core/storage/diagnostic_log.h"

namespace quillo {

HeadlessEventLoop::~HeadlessEventLoop() { WaitForWorkers(); }

void HeadlessEventLoop::Schedule(int delayMs, std::function<void()> task) {
  timed_.push_back({now_ + static_cast<std::uint64_t>(std::max(delayMs, 0)), nextOrder_++,
                    std::move(task)});
}

bool HeadlessEventLoop::RunNextDue(std::uint64_t until) {
  // Tasks due at the same time run in scheduling order, so two tasks scheduled with delay 0 run
  // first in, first out.
  auto next = std::min_element(timed_.begin(), timed_.end(), [](const Timed& a, const Timed& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  if (next == timed_.end() || next->due > until) return false;
  now_ = std::max(now_, next->due);
  // The task is taken out before it runs, because it may schedule or wait itself. A due time
  // already passed leaves the clock where it is.
  std::function<void()> task = std::move(next->task);
  timed_.erase(next);
  task();  // may wait, and so run further tasks, itself
  return true;
}

void HeadlessEventLoop::DrainPosted() {
  if (postsHeld_) return;
  for (;;) {
    std::function<void()> task;
    {
      std::lock_guard lock(postedMutex_);
      if (posted_.empty()) return;
      task = std::move(posted_.front());
      posted_.pop_front();
    }
    // The task runs outside the lock, so it may post more; those run in this same drain.
    task();
  }
}

bool HeadlessEventLoop::WaitProcessingEventsUntil(int ms, const std::function<bool()>& done) {
  const std::uint64_t until = now_ + static_cast<std::uint64_t>(std::max(ms, 0));
  DrainPosted();
  if (done()) return true;
  while (RunNextDue(until)) {
    DrainPosted();
    if (done()) return true;
  }
  // When nothing finished, the full time still passes: at now 100, a wait of 50 ends at 150.
  now_ = std::max(now_, until);
  return done();
}

void HeadlessEventLoop::ProcessPendingEvents() {
  DrainPosted();
  while (RunNextDue(now_)) DrainPosted();
}

void HeadlessEventLoop::RunOnUiThread(std::function<void()> task) {
  if (OnUiThread()) {
    task();
    return;
  }
  std::lock_guard lock(postedMutex_);
  posted_.push_back(std::move(task));
}

bool HeadlessEventLoop::StartWorker(std::function<void()> routine) {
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

void HeadlessEventLoop::WaitForWorkers() {
  for (std::thread& worker : workers_) worker.join();
  workers_.clear();
}

void HeadlessEventLoop::JoinWorkers() {
  WaitForWorkers();
  ProcessPendingEvents();
}

LocalDateTime HeadlessEventLoop::LocalNow() {
  std::tm time{};
  time.tm_year = localTime_.year - 1900;
  time.tm_mon = localTime_.month - 1;
  time.tm_mday = localTime_.day;
  time.tm_hour = localTime_.hour;
  time.tm_min = localTime_.minute;
  time.tm_sec = localTime_.second;
  // The result is the local time that was set, plus the whole seconds since then on the fake
  // clock, computed without any time zone. For example, 23:59:30 set 30 500 ms earlier gives
  // 00:00:00 the next day.
  const std::time_t seconds = timegm(&time) + static_cast<std::time_t>((now_ - localTimeSetAt_) / 1000);
  gmtime_r(&seconds, &time);
  return {time.tm_year + 1900, time.tm_mon + 1, time.tm_mday, time.tm_hour, time.tm_min, time.tm_sec};
}

}  // namespace quillo
