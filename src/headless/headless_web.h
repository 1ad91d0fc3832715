// The web as a headless system holds it: sites by host and port that answer requests in
// memory, with the platform's ways of failing (nobody listening, no answer within the timeout,
// a connection that drops mid-body) and its redirects.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/ports/http_transport.h"

namespace quillo {

struct WebRequest {
  bool viaTextTransport = false;
  bool secure = false;
  GbText host;
  int port = 0;
  std::string verb;
  std::string path;
  GbText headers;
  std::string body{};
  GbText userAgent;
  std::optional<HttpLogin> serverLogin;
};

struct WebResponse {
  int status = 200;
  GbText reason = "OK";
  GbText headers{};  // extra header lines, each ending in CR LF
  std::string body{};
  int delayMs = 0;         // on the UI thread, window events run meanwhile
  bool hangs = false;      // no answer before the request's timeout
  bool breaksOff = false;  // the connection drops after half the body
};

using WebSite = std::function<WebResponse(const WebRequest&)>;

class HeadlessWeb {
 public:
  // `hostAndPort` as "host:port", the host in lower case.
  void Serve(const GbText& hostAndPort, WebSite site);
  void TakeDown(const GbText& hostAndPort);
  // Every request that reached a site, in order.
  std::vector<WebRequest> Requests() const;

  // One exchange, redirects included; `wait` is told how long each answer takes.
  HttpTransportResult Exchange(const HttpTransportRequest& request, bool viaTextTransport,
                               const std::function<void(int ms)>& wait);

 private:
  mutable std::mutex mutex_;
  std::map<GbText, WebSite> sites_;
  std::vector<WebRequest> requests_;
};

}  // namespace quillo
