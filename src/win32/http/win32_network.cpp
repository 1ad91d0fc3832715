// Each exchange runs on a thread of its own, and its caller waits for it no longer than its
// deadline: a UI thread keeps dispatching its window messages meanwhile and stops waiting at once when the program is told to quit. An exchange given up
// on ends by itself, its steps bounded by the same deadline, and nothing waits for it.
#include "win32/http/win32_network.h"

#include <memory>
#include <thread>

#include "win32/base/unique_handle.h"
#include "win32/desktop/win32_event_loop.h"
#include "win32/http/exchange_deadline.h"
#include "win32/http/transports.h"

namespace quillo {
namespace {

// Steps that cannot be cut short (resolving a name, finding the proxy, headers that trickle
// in) are given up on this much after the deadline; the rest end by it on their own.
constexpr std::uint64_t kGraceMs = 1000;

// One exchange, shared by its thread and its caller, which may stop waiting first.
struct PendingExchange {
  HttpTransportRequest request;
  HttpTransportResult result;
  UniqueHandle done;
};

}  // namespace

bool Win32Network::WaitForExchange(HANDLE done, std::uint64_t until) {
  for (;;) {
    const DWORD left = static_cast<DWORD>(MsLeft(until));
    if (!loop_.OnUiThread()) return WaitForSingleObject(done, left) == WAIT_OBJECT_0;
    const DWORD woke =
        MsgWaitForMultipleObjectsEx(1, &done, left, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    if (woke == WAIT_OBJECT_0) return true;
    if (woke == WAIT_OBJECT_0 + 1) {
      // After WM_QUIT the main loop gets the quit once this returns: no request holds it up.
      if (!loop_.DispatchQueued()) return false;
    } else if (woke == WAIT_FAILED || Passed(until)) {
      return false;
    }
  }
}

HttpTransportResult Win32Network::RunExchange(Exchange exchange,
                                              const HttpTransportRequest& request) {
  const std::uint64_t until = DeadlineOf(request) + kGraceMs;
  auto pending = std::make_shared<PendingExchange>(
      PendingExchange{request, {}, UniqueHandle(CreateEventW(nullptr, TRUE, FALSE, nullptr))});
  if (!pending->done) return UnansweredExchange();
  try {
    std::thread([pending, exchange] {
      try {
        pending->result = exchange(pending->request);
      } catch (...) {
        // Nothing crosses the thread's entry; the caller hears of no answer.
        pending->result = UnansweredExchange();
      }
      SetEvent(pending->done.Get());
    }).detach();
  } catch (...) {
    return UnansweredExchange();  // no thread could be started
  }
  if (!WaitForExchange(pending->done.Get(), until)) return UnansweredExchange();
  return std::move(pending->result);
}

HttpTransportResult Win32Network::HttpTextExchange(const HttpTransportRequest& request) {
  return RunExchange(WinHttpExchange, request);
}

HttpTransportResult Win32Network::HttpBytesExchange(const HttpTransportRequest& request) {
  return RunExchange(WinInetExchange, request);
}

std::optional<GbText> Win32Network::DecodeCodePage(int codePage, std::string_view bytes) {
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
