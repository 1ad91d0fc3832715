/*
 * Turns a BytesRequest into the transport's request and the transport's raw answer back into a
 * BytesResponse. PrepareBytesRequest takes the user agent and header text from the two header
 * helpers and sets the body, timeouts, cookie jar, redirects and body bound. FinishBytesResponse
 * is given the same request afterwards to decide whether the answer's cookies are merged with
 * those supplied.
 */
#include "net/bytes_request.h"

#include <utility>
#include <vector>

#include "net/cookies.h"
#include "net/http_headers.h"
#include "net/percent_coding.h"

namespace quillo {
namespace {

constexpr std::string_view kDefaultUserAgent = "Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)";

}  // namespace

GbText BytesRequestUserAgent(std::string_view headers) {
  const std::optional<GbText> given = FindHeader(headers, "User-Agent");
  // An empty User-Agent value counts as absent.
  return given && !given->empty() ? *given : GbText(kDefaultUserAgent);
}

GbText BytesRequestHeaders(std::string_view headers, std::string_view url, int method,
                           std::string_view cookies) {
  // The given lines keep their order, and each default missing from them is appended after them.
  std::vector<GbText> lines = HeaderLines(headers);
  if (!HasHeader(lines, "Accept")) lines.emplace_back("Accept: */*");
  // The Referer is the request URL itself, escaped for the wire.
  if (!HasHeader(lines, "Referer")) lines.push_back("Referer: " + EscapeUrlForWire(url));
  if (!HasHeader(lines, "Accept-Language")) lines.emplace_back("Accept-Language: zh-cn");
  if (MethodVerb(method) == "POST" && !HasHeader(lines, "Content-Type")) {
    lines.emplace_back("Content-Type: application/x-www-form-urlencoded");
  }
  if (!cookies.empty() && !HasHeader(lines, "Cookie")) {
    // "Cookie: a=1" is used as the whole line; "a=1" becomes "Cookie: a=1".
    const bool wholeLine = EqualsIgnoringAsciiCase(HeaderName(cookies), "Cookie");
    lines.push_back(wholeLine ? GbText(cookies) : "Cookie: " + GbText(cookies));
  }

  GbText text;
  // Lines are joined by CR LF with none after the last: "A: 1" and "B: 2" become "A: 1\r\nB: 2".
  for (const GbText& line : lines) text += (text.empty() ? "" : "\r\n") + line;
  return text;
}

std::optional<HttpTransportRequest> PrepareBytesRequest(const BytesRequest& request) {
  HttpTransportRequest options;
  options.userAgent = BytesRequestUserAgent(request.headers);
  options.headers = BytesRequestHeaders(request.headers, request.url, request.method,
                                        request.cookies.value_or(GbText()));
  if (MethodVerb(request.method) != "GET") {
    // bodyBytes wins when it is not empty; a GET sends no body at all.
    options.body = request.bodyBytes.empty() ? request.body : request.bodyBytes;
  }
  options.timeoutMs = kDefaultTimeoutMs;
  // A positive deadline bounds the whole exchange; otherwise it is derived from the default step
  // timeout.
  options.deadlineMs = request.deadlineSeconds > 0 ? TimeoutMs(request.deadlineSeconds)
                                                   : ExchangeDeadlineMs(kDefaultTimeoutMs);
  // The transport keeps its own cookies only when none were supplied, not even an empty string.
  options.cookieJar = !request.cookies.has_value();
  options.followRedirects = !request.noRedirect;
  options.maxBodyBytes = request.maxBodyBytes;
  return PrepareTransportRequest(request.url, request.method, request.proxy, std::move(options));
}

BytesResponse FinishBytesResponse(const BytesRequest& request, std::string_view headerBlock,
                                  std::string body, bool complete) {
  BytesResponse response;
  response.bytes = std::move(body);
  response.headers = GbText(headerBlock);
  response.status = ResponseStatus(headerBlock);
  response.cookies = CookiesFromHeaders(headerBlock);
  // Merging needs both the flag and supplied cookies; otherwise the answer's cookies stand alone.
  if (request.mergeCookies && request.cookies) {
    response.cookies = MergeCookies(*request.cookies, response.cookies);
  }
  response.complete = complete;
  return response;
}

}  // namespace quillo
