#include "win32/clipboard/clipboard_session.h"

#include <algorithm>

#include "win32/base/system_error.h"

namespace quillo {
namespace {

// How long opening the clipboard keeps trying, and how often.
constexpr ULONGLONG kOpenBoundMs = 500;
constexpr DWORD kOpenRetryMs = 5;

// Waits up to `ms` for a message another thread sends this one and answers what was sent. Posted
// messages, the program's own events among them, stay queued for the message loop.
void AnswerSentMessages(DWORD ms) {
  MsgWaitForMultipleObjectsEx(0, nullptr, ms, QS_SENDMESSAGE, MWMO_INPUTAVAILABLE);
  MSG message;
  PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
}

}  // namespace

ClipboardSession::ClipboardSession(HWND owner) {
  const ULONGLONG deadline = GetTickCount64() + kOpenBoundMs;
  DWORD error = 0;
  while (!(open_ = OpenClipboard(owner) != FALSE)) {
    error = GetLastError();
    const ULONGLONG now = GetTickCount64();
    if (now >= deadline) break;
    AnswerSentMessages(static_cast<DWORD>(std::min<ULONGLONG>(kOpenRetryMs, deadline - now)));
  }
  if (!open_) LogSystemError("打开剪贴板", error);
}

}  // namespace quillo
