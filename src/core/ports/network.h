// The two HTTP transports and the code pages of the text a page declares.
#pragma once

#include <optional>
#include <string_view>

#include "core/ports/http_transport.h"
#include "core/text/text.h"

namespace quillo {

// Each exchange blocks its thread until the answer is read, a step fails or a timeout expires;
// made on the UI thread, window events keep running meanwhile.
class Network {
 public:
  virtual ~Network() = default;

  // Text pages (WinHTTP): a failing step gives its number.
  virtual HttpTransportResult HttpTextExchange(const HttpTransportRequest& request) = 0;
  // Listings and downloads (WinINet): a failure yields fewer bytes or none, never a number.
  virtual HttpTransportResult HttpBytesExchange(const HttpTransportRequest& request) = 0;
  // Bytes in a Windows code page as the system's text; nothing when the code page is unknown
  // or the bytes are not valid in it.
  virtual std::optional<GbText> DecodeCodePage(int codePage, std::string_view bytes) = 0;
};

}  // namespace quillo
