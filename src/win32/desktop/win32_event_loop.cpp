/*
 * Runs the UI thread's side of the desktop: a hidden message window created on the constructing
 * thread receives a registered wake-up message. Other threads push tasks into a mutex-guarded
 * queue and post that message, and TaskWindowProc drains the queue on the UI thread. The waiting
 * helpers dispatch queued messages themselves, and when WM_QUIT turns up they post it again so the
 * main loop still ends. Workers are detached threads whose failures are only logged.
 */
#include "win32/desktop/win32_event_loop.h"

#include <exception>
#include <thread>
#include <utility>

#include "core/storage/diagnostic_log.h"
#include "win32/base/message_window.h"
#include "win32/base/system_error.h"

namespace quillo {
namespace {

constexpr wchar_t kTaskWindowClass[] = L"Quillo.UiTasks";

}  // namespace

// Must be constructed on the UI thread: that thread's id is recorded, and the task window's
// messages are delivered to the thread that created it.
Win32EventLoop::Win32EventLoop(HINSTANCE instance)
    : uiThread_(GetCurrentThreadId()),
      runTaskMessage_(RegisterWindowMessageW(L"Quillo.RunOnUiThread")) {
  taskWindow_ = CreateMessageWindow(instance, kTaskWindowClass, TaskWindowProc, this,
                                    "创建界面线程的任务窗口");
}

Win32EventLoop::~Win32EventLoop() { DestroyWindow(taskWindow_); }

LRESULT CALLBACK Win32EventLoop::TaskWindowProc(HWND window, UINT message, WPARAM wParam,
                                                LPARAM lParam) {
  auto* loop = reinterpret_cast<Win32EventLoop*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  // Messages that arrive before the loop pointer is stored go to the default handling.
  if (loop == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  if (message != loop->runTaskMessage_) return DefWindowProcW(window, message, wParam, lParam);
  // The message is only a wake-up: any program can post it, so it carries nothing we use.
  loop->RunQueuedTasks();
  return 0;
}

void Win32EventLoop::RunQueuedTasks() {
  // Tasks are taken one at a time under the lock and run outside it, so a task may queue further
  // tasks (run by this same loop) without deadlocking.
  for (;;) {
    std::function<void()> task;
    {
      std::lock_guard lock(tasksMutex_);
      if (tasks_.empty()) return;
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    try {
      task();
    } catch (...) {
      // A failing task ends its own action only.
      LogCurrentFailure("界面线程任务");
    }
  }
}

std::uint64_t Win32EventLoop::TickCount() { return GetTickCount64(); }

bool Win32EventLoop::DispatchQueued() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));
      return false;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return true;
}

bool Win32EventLoop::WaitProcessingEventsUntil(int ms, const std::function<bool()>& done) {
  // Negative waits count as zero; with ms = 500 at tick 1000 the deadline is tick 1500.
  const std::uint64_t deadline = GetTickCount64() + (ms > 0 ? ms : 0);
  // Messages sent by other programs (a clipboard render request) are handled inside the peek.
  while (DispatchQueued() && !done()) {
    const std::uint64_t now = GetTickCount64();
    if (now >= deadline) break;
    // Wakes on any new input or at the deadline. MWMO_INPUTAVAILABLE also returns for input that
    // was already queued but not yet removed.
    MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(deadline - now), QS_ALLINPUT,
                                MWMO_INPUTAVAILABLE);
  }
  // The condition is checked once more, so it counts even if it became true exactly as the
  // deadline passed.
  return done();
}

void Win32EventLoop::ProcessPendingEvents() { DispatchQueued(); }

void Win32EventLoop::Sleep(int ms) { ::Sleep(ms > 0 ? static_cast<DWORD>(ms) : 0); }

void Win32EventLoop::RunOnUiThread(std::function<void()> task) {
  // On the UI thread the task runs at once, before this call returns, instead of being queued.
  if (GetCurrentThreadId() == uiThread_) {
    task();
    return;
  }
  {
    std::lock_guard lock(tasksMutex_);
    tasks_.push_back(std::move(task));
  }
  // A wake-up whose loss only delays the task until the next one.
  if (!PostMessageW(taskWindow_, runTaskMessage_, 0, 0)) LogLastError("把任务交给界面线程");
}

bool Win32EventLoop::StartWorker(std::function<void()> routine) {
  try {
    // The thread is detached, so the routine must own everything it captures.
    std::thread([routine = std::move(routine)] {
      try {
        routine();
      } catch (...) {
        // Nothing crosses the thread's entry; the routine's results simply do not arrive.
        LogCurrentFailure("工作线程");
      }
    }).detach();
    return true;
  } catch (const std::exception& failure) {
    LogFailure("启动工作线程", failure.what());
  } catch (...) {
    LogFailure("启动工作线程");
  }
  return false;
}

LocalDateTime Win32EventLoop::LocalNow() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
}

bool Win32EventLoop::Uses24HourClock() {
  wchar_t value[4] = {};
  // LOCALE_ITIME is "1" for a 24-hour clock and "0" for 12-hour; when the value can't be read, a
  // 24-hour clock is assumed.
  if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_ITIME, value, 4) == 0) return true;
  return value[0] == L'1';
}

}  // namespace quillo
