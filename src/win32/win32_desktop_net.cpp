// The desktop's network operations: the transports run on a thread of their own, and a UI
// thread that asked keeps dispatching its window messages until the answer is there.
#include <functional>
#include <thread>

#include "win32/base/unique_handle.h"
#include "win32/win32_desktop.h"
#include "win32/win32_http.h"

namespace quillo {

void Win32Desktop::RunKeepingUiAlive(const std::function<void()>& work) {
  if (GetCurrentThreadId() != uiThread_) {
    work();
    return;
  }
  UniqueHandle done(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  if (!done) {
    work();
    return;
  }
  std::thread worker([&work, event = done.Get()] {
    work();
    SetEvent(event);
  });
  HANDLE event = done.Get();
  bool quitSeen = false;
  for (;;) {
    const DWORD woke = MsgWaitForMultipleObjectsEx(1, &event, INFINITE, QS_ALLINPUT,
                                                   MWMO_INPUTAVAILABLE);
    if (woke == WAIT_OBJECT_0) break;
    // After WM_QUIT only the wait goes on: the main loop gets the quit once this returns.
    if (!quitSeen && !DispatchQueued()) quitSeen = true;
    if (quitSeen) WaitForSingleObject(event, INFINITE);
  }
  worker.join();
}

HttpTransportResult Win32Desktop::HttpTextExchange(const HttpTransportRequest& request) {
  HttpTransportResult result;
  RunKeepingUiAlive([&] { result = WinHttpExchange(request); });
  return result;
}

HttpTransportResult Win32Desktop::HttpBytesExchange(const HttpTransportRequest& request) {
  HttpTransportResult result;
  RunKeepingUiAlive([&] { result = WinInetExchange(request); });
  return result;
}

std::optional<GbText> Win32Desktop::DecodeCodePage(int codePage, std::string_view bytes) {
  if (bytes.empty()) return GbText();
  if (!IsValidCodePage(static_cast<UINT>(codePage)) || bytes.size() > 0x7FFFFFFF) return std::nullopt;
  const int size = static_cast<int>(bytes.size());
  const int length =
      MultiByteToWideChar(static_cast<UINT>(codePage), 0, bytes.data(), size, nullptr, 0);
  if (length <= 0) return std::nullopt;
  std::u16string wide(static_cast<std::size_t>(length), u'\0');
  MultiByteToWideChar(static_cast<UINT>(codePage), 0, bytes.data(), size,
                      reinterpret_cast<wchar_t*>(wide.data()), length);
  return FromUtf16(wide);
}

}  // namespace quillo
