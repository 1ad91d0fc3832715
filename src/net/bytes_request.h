// The bytes request, for listings and downloads: what the HTTP layer is asked to send, and the
// answer as bytes with its headers and cookies. The transport belongs to the desktop.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/text/text.h"
#include "net/http_common.h"

namespace quillo {

struct BytesRequest {
  GbText url{};
  int method = 0;  // see MethodVerb
  GbText body{};   // sent when `bodyBytes` is empty
  // Supplied at all (even empty), the HTTP layer keeps no cookies of its own.
  std::optional<GbText> cookies{};
  GbText headers{};  // lines separated by CR LF
  bool noRedirect = false;
  std::string bodyBytes{};
  GbText proxy{};  // host:port; empty for the proxy of the user's Internet settings, if any
  bool mergeCookies = true;
  std::size_t maxBodyBytes = kMaxTextBodyBytes;
  int deadlineSeconds = 0;  // the whole exchange; 0 or less: as long as its steps at their longest
};

// The request as the bytes transport takes it: header lines joined by CR LF with none after
// the last, the user agent apart, no body for GET, and cookies of the transport's own unless
// some are supplied. nullopt when the URL cannot be split: the request yields no bytes.
std::optional<HttpTransportRequest> PrepareBytesRequest(const BytesRequest& request);

// The value of the headers' User-Agent line, else a default one.
GbText BytesRequestUserAgent(std::string_view headers);

// The header lines followed by the defaults they do not name: Accept, Referer (the URL),
// Accept-Language, for POST Content-Type, and a Cookie line when cookies are given ("a=1", or
// a whole "Cookie: a=1" line).
GbText BytesRequestHeaders(std::string_view headers, std::string_view url, int method,
                           std::string_view cookies);

struct BytesResponse {
  std::string bytes{};
  GbText status{};   // "200 OK"
  GbText headers{};  // the raw header block
  GbText cookies{};
  // Every byte arrived: no read failed and the body did not reach the request's bound.
  bool complete = false;
};

BytesResponse FinishBytesResponse(const BytesRequest& request, std::string_view headerBlock,
                                  std::string body, bool complete);

}  // namespace quillo
