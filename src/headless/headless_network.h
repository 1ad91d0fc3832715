// The network of a headless program: both transports reach the system's web (HeadlessWeb); a
// slow answer on the UI thread runs the program's events meanwhile. Code pages are glibc's.
#pragma once

#include "core/ports/network.h"
#include "headless/headless_event_loop.h"
#include "headless/headless_system.h"

namespace quillo {

class HeadlessNetwork : public Network {
 public:
  HeadlessNetwork(HeadlessSystem& system, HeadlessEventLoop& loop) : system_(system), loop_(loop) {}

  HttpTransportResult HttpTextExchange(const HttpTransportRequest& request) override;
  HttpTransportResult HttpBytesExchange(const HttpTransportRequest& request) override;
  std::optional<GbText> DecodeCodePage(int codePage, std::string_view bytes) override;

 private:
  void WaitIfOnUiThread(int ms);

  HeadlessSystem& system_;
  HeadlessEventLoop& loop_;
};

}  // namespace quillo
