// The two HTTP transports and code-page decoding on Win32. Each exchange runs on a thread of
// its own, and its caller waits for it no longer than its deadline.
#pragma once

#include <windows.h>

#include "core/ports/network.h"

namespace quillo {

class Win32EventLoop;

class Win32Network final : public Network {
 public:
  // On `loop`'s UI thread, a wait for an exchange keeps dispatching window messages.
  explicit Win32Network(Win32EventLoop& loop) : loop_(loop) {}

  HttpTransportResult HttpTextExchange(const HttpTransportRequest& request) override;
  HttpTransportResult HttpBytesExchange(const HttpTransportRequest& request) override;
  std::optional<GbText> DecodeCodePage(int codePage, std::string_view bytes) override;

 private:
  using Exchange = HttpTransportResult (*)(const HttpTransportRequest&);
  // Runs `exchange` on a thread of its own and waits for it until shortly after the request's
  // deadline; UnansweredExchange() when it has not ended by then.
  HttpTransportResult RunExchange(Exchange exchange, const HttpTransportRequest& request);
  // Waits until `done` is set or the tick count reaches `until`; on the UI thread, window
  // messages are dispatched meanwhile and a quit ends the wait. True when `done` was set.
  bool WaitForExchange(HANDLE done, std::uint64_t until);

  Win32EventLoop& loop_;
};

}  // namespace quillo
