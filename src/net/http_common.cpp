/*
 * Supplies the pieces both request kinds share and combines them in PrepareTransportRequest. That
 * function fills a copy of the caller's options with the URL's target, the verb and the proxy
 * name.
 */
#include "net/http_common.h"

#include <climits>
#include <utility>

#include "net/percent_coding.h"
#include "net/url.h"

namespace quillo {

std::string_view MethodVerb(int method) {
  static constexpr std::string_view kVerbs[] = {"GET",     "POST",   "HEAD",  "PUT",
                                                "OPTIONS", "DELETE", "TRACE", "CONNECT"};
  // Example: 1 gives POST, while 8 or -1 give GET.
  return method >= 0 && method < static_cast<int>(std::size(kVerbs)) ? kVerbs[method] : kVerbs[0];
}

GbText ProxyName(std::string_view proxy, bool secure) {
  if (proxy.empty()) return {};
  // A secure request takes the proxy as given; a plain one names it for http only, so "host:8080"
  // becomes "http=host:8080".
  return secure ? GbText(proxy) : "http=" + GbText(proxy);
}

int TimeoutMs(int seconds) {
  if (seconds <= 0) return kDefaultTimeoutMs;
  // Clamps instead of overflowing: 30 gives 30000, and anything above 2147483 gives INT_MAX.
  return seconds > INT_MAX / 1000 ? INT_MAX : seconds * 1000;
}

std::optional<HttpTransportRequest> PrepareTransportRequest(std::string_view url, int method,
                                                            std::string_view proxy,
                                                            HttpTransportRequest options) {
  const std::optional<UrlParts> target = SplitUrl(url);
  if (!target) return std::nullopt;
  options.secure = target->secure;
  options.host = target->host;
  options.port = target->port;
  // The path is escaped for the wire; the host and port go as they were split.
  options.path = EscapeUrlForWire(target->path);
  options.verb = MethodVerb(method);
  options.proxyName = ProxyName(proxy, target->secure);
  return options;
}

}  // namespace quillo
