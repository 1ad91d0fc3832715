#include "win32/input/mouse_hook_thread.h"

#include <exception>
#include <utility>

#include "core/storage/diagnostic_log.h"
#include "win32/base/system_error.h"
#include "win32/base/unique_handle.h"

namespace quillo {
namespace {

// A low-level hook runs on the thread that set it: each hook thread holds its own handler.
thread_local const MouseHookThread::Handler* threadHandler = nullptr;

LRESULT CALLBACK MouseHookProc(int code, WPARAM message, LPARAM lParam) {
  if (code == HC_ACTION && threadHandler != nullptr) {
    try {
      if ((*threadHandler)(message, *reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam))) return 1;
    } catch (...) {
      // A failing handler leaves the event as it was.
      LogCurrentFailure("鼠标监视");
    }
  }
  return CallNextHookEx(nullptr, code, message, lParam);
}

struct Unhook {
  void operator()(HHOOK hook) const { UnhookWindowsHookEx(hook); }
};

}  // namespace

MouseHookThread::MouseHookThread(Handler handler) : handler_(std::move(handler)) {
  const UniqueHandle ready(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  if (!ready) {
    LogLastError("监视鼠标");
    return;
  }
  try {
    thread_ = std::thread([this, event = ready.Get()] { Run(event); });
  } catch (const std::exception& failure) {
    LogFailure("启动鼠标监视线程", failure.what());
    return;
  }
  WaitForSingleObject(ready.Get(), INFINITE);
}

MouseHookThread::~MouseHookThread() {
  if (!thread_.joinable()) return;
  PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
  thread_.join();
}

void MouseHookThread::Run(HANDLE ready) {
  // The thread's message queue, so that the quit message can be posted once the constructor has
  // returned.
  MSG message;
  PeekMessageW(&message, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
  threadId_ = GetCurrentThreadId();
  threadHandler = &handler_;
  const UniqueResource<HHOOK, Unhook> hook(
      SetWindowsHookExW(WH_MOUSE_LL, MouseHookProc, GetModuleHandleW(nullptr), 0));
  if (!hook) LogLastError("监视鼠标");
  hooked_ = static_cast<bool>(hook);
  SetEvent(ready);
  if (!hook) return;
  // The hook is called from inside the wait for messages.
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
  }
}

}  // namespace quillo
