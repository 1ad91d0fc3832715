// What the text and the bytes request share: verbs, proxy naming, timeouts and bounds, and
// the one step that turns either into the transport request.
#pragma once

#include <climits>
#include <cstddef>
#include <optional>
#include <string_view>

#include "core/ports/http_transport.h"
#include "core/text/text.h"

namespace quillo {

// Every timeout of a request (resolve, connect, send, receive) when none is given.
constexpr int kDefaultTimeoutMs = 30000;
// A whole exchange lasts no longer than its four steps at their longest, however slowly a
// server sends.
constexpr int kStepsPerExchange = 4;
// Redirects followed before the last response is taken as it is.
constexpr int kMaxRedirects = 10;
// A text page is read up to this many bytes; the rest is not read.
constexpr std::size_t kMaxTextBodyBytes = 8 * 1024 * 1024;
// A response header block longer than this is not read.
constexpr std::size_t kMaxHeaderBlockBytes = 64 * 1024;

// The verb of a method number: 0 GET, 1 POST, 2 HEAD, 3 PUT, 4 OPTIONS, 5 DELETE, 6 TRACE,
// 7 CONNECT; any other number is GET.
std::string_view MethodVerb(int method);
constexpr int kMethodGet = 0;
constexpr int kMethodPost = 1;

// The proxy as the HTTP layers take it: for http only ("http=host:port") unless the request is
// secure; empty for the one of the user's Internet settings, if any.
GbText ProxyName(std::string_view proxy, bool secure);

// Seconds as milliseconds when above 0, else the default.
int TimeoutMs(int seconds);

// The deadline of a whole exchange whose steps each have `timeoutMs`.
constexpr int ExchangeDeadlineMs(int timeoutMs) {
  return timeoutMs > INT_MAX / kStepsPerExchange ? INT_MAX : timeoutMs * kStepsPerExchange;
}

// The transport request to `url`: its target split from the URL with the path escaped for the
// wire, the verb of `method` and `proxy` as the transports name it; every other field as
// `options` holds it. nullopt when the URL cannot be split.
std::optional<HttpTransportRequest> PrepareTransportRequest(std::string_view url, int method,
                                                            std::string_view proxy,
                                                            HttpTransportRequest options);

}  // namespace quillo
