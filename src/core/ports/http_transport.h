// One HTTP exchange as the desktop's transports carry it: the request already built (header
// lines, escaped path, options) and what came back, before any of it is interpreted.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "core/text/text.h"

namespace quillo {

struct HttpLogin {
  GbText user;
  GbText password;
};

struct HttpTransportRequest {
  bool secure = false;
  GbText host;
  int port = 80;
  std::string path;  // escaped for the wire: ASCII only
  std::string verb = "GET";
  GbText headers;    // header lines separated by CR LF
  std::string body;
  GbText userAgent;  // empty: none of the transport's own
  GbText proxyName;  // empty: the proxy of the user's Internet settings, if any
  std::optional<HttpLogin> serverLogin;  // Basic
  std::optional<HttpLogin> proxyLogin;   // Basic
  int timeoutMs = 30000;                  // each of resolve, connect, send and receive
  int deadlineMs = 120000;                // the whole exchange, from its start to the last byte
  bool cookieJar = false;                 // the transport keeps and sends cookies of its own
  bool followRedirects = true;
  std::size_t maxBodyBytes = 0;
};

struct HttpTransportResult {
  // 0, or the number of the step that failed (700-713, see net/http_failure.h). 713 (a read
  // failed) keeps what was read before it.
  int failure = 0;
  bool headersRead = false;
  GbText headerBlock;  // the raw response header block, lines ending in CR LF
  std::string body;
  // Every byte of the body arrived: no step failed and the body stayed within its bound.
  bool complete = false;
};

}  // namespace quillo
