// The text request: what the HTTP layer is asked to send, and how its answer becomes the
// caller's text, status, headers and cookies. The transport in between belongs to the desktop.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/text/text.h"
#include "core/ports/http_transport.h"
#include "net/charset.h"

namespace quillo {

struct BasicCredentials {
  GbText user;
  GbText password;
};

struct TextRequest {
  GbText url{};
  int method = 0;         // see MethodVerb
  GbText body{};          // sent as its bytes, unchanged
  GbText cookies{};       // "a=1; b=2"
  GbText extraHeaders{};  // lines separated by CR LF
  bool noRedirect = false;
  BasicCredentials server{};
  GbText proxy{};  // host:port; empty for the proxy of the user's Internet settings, if any
  BasicCredentials proxyCredentials{};
  int timeoutSeconds = 0;  // each step's; 0 or less: the default
  bool mergeCookies = true;
};

// The request as the text transport takes it: header lines each followed by CR LF, the body's
// bytes as given, logins only with both user and password, and cookies of the transport's own
// only when some are sent. nullopt when the URL cannot be split (failure 701).
std::optional<HttpTransportRequest> PrepareTextRequest(const TextRequest& request);

// The extra header lines followed by the defaults they do not name themselves: User-Agent,
// Accept, Accept-Encoding, Accept-Language, for POST Content-Type, Cache-Control, and Cookie
// when cookies are given. A POST's Content-Type line is named in the usual letter case.
GbText TextRequestHeaders(std::string_view extraHeaders, int method, std::string_view cookies);

struct TextResponse {
  GbText text;     // the body after the charset step
  GbText status;   // "200 OK"
  GbText headers;  // the raw header block
  GbText cookies;  // set by the response, merged with the sent ones when asked
  GbText location;
  std::string bodyBytes;
};

// The response from its raw header block (as the system's text) and the body bytes read.
TextResponse FinishTextResponse(const TextRequest& request, std::string_view headerBlock,
                                std::string body, const CodePageDecoder& decodeCodePage);

}  // namespace quillo
