/*
 * Builds the transport request for a text request and turns the raw answer back into a
 * TextResponse. The caller's own header lines come first and win over the defaults, and the
 * transport options come straight from the request's fields. The response's status, cookies and
 * location are read from the header block before the body is decoded.
 */
#include "net/text_request.h"

#include <utility>
#include <vector>

#include "net/cookies.h"
#include "net/http_common.h"
#include "net/http_headers.h"

namespace quillo {
namespace {

// name is what HasHeader looks for among the caller's lines; line is what is appended when that
// name is absent.
struct DefaultHeader {
  std::string_view name;
  std::string_view line;
};

constexpr DefaultHeader kDefaultHeaders[] = {
    {"User-Agent",
     "User-Agent: Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 6.1; WOW64; Trident/5.0)"},
    {"Accept", "Accept: text/html, application/xhtml+xml, */*"},
    // Charset names under Accept-Encoding: what the service has always been sent.
    {"Accept-Encoding", "Accept-Encoding: gbk, GB2312"},
    {"Accept-Language", "Accept-Language: zh-cn"},
};

std::optional<HttpLogin> GivenLogin(const BasicCredentials& credentials) {
  // A user without a password, or a password without a user, sends no login at all.
  if (credentials.user.empty() || credentials.password.empty()) return std::nullopt;
  return HttpLogin{credentials.user, credentials.password};
}

}  // namespace

GbText TextRequestHeaders(std::string_view extraHeaders, int method, std::string_view cookies) {
  std::vector<GbText> lines = HeaderLines(extraHeaders);
  for (const DefaultHeader& header : kDefaultHeaders) {
    if (!HasHeader(lines, header.name)) lines.emplace_back(header.line);
  }
  if (MethodVerb(method) == "POST") {
    for (GbText& line : lines) {
      if (EqualsIgnoringAsciiCase(HeaderName(line), "Content-Type")) {
        // Only the name is rewritten: "content-type: text/plain" becomes "Content-Type:
        // text/plain".
        line = "Content-Type: " + HeaderValue(line);
      }
    }
    if (!HasHeader(lines, "Content-Type")) {
      lines.emplace_back("Content-Type: application/x-www-form-urlencoded");
    }
  }
  if (!HasHeader(lines, "Cache-Control")) lines.emplace_back("Cache-Control: no-cache");
  if (!cookies.empty() && !HasHeader(lines, "Cookie")) {
    lines.push_back("Cookie: " + GbText(cookies));
  }

  GbText block;
  // Cache-Control is always present by now, so the block is never empty and every line ends with
  // CR LF.
  for (const GbText& line : lines) block += line + "\r\n";
  return block;
}

std::optional<HttpTransportRequest> PrepareTextRequest(const TextRequest& request) {
  HttpTransportRequest options;
  options.headers = TextRequestHeaders(request.extraHeaders, request.method, request.cookies);
  options.body = request.body;
  options.serverLogin = GivenLogin(request.server);
  options.proxyLogin = GivenLogin(request.proxyCredentials);
  options.timeoutMs = TimeoutMs(request.timeoutSeconds);
  options.deadlineMs = ExchangeDeadlineMs(options.timeoutMs);
  options.cookieJar = !request.cookies.empty();
  options.followRedirects = !request.noRedirect;
  options.maxBodyBytes = kMaxTextBodyBytes;
  return PrepareTransportRequest(request.url, request.method, request.proxy, std::move(options));
}

TextResponse FinishTextResponse(const TextRequest& request, std::string_view headerBlock,
                                std::string body, const CodePageDecoder& decodeCodePage) {
  TextResponse response;
  response.headers = GbText(headerBlock);
  response.status = ResponseStatus(headerBlock);
  response.cookies = CookiesFromHeaders(headerBlock);
  // Without sent cookies there is nothing to merge, and the response's cookies stand alone.
  if (request.mergeCookies && !request.cookies.empty()) {
    response.cookies = MergeCookies(request.cookies, response.cookies);
  }
  response.location = RedirectLocation(headerBlock);
  // The text is decoded before body is moved into bodyBytes; the other order would decode an
  // emptied string.
  response.text = DecodeResponseText(headerBlock, body, decodeCodePage);
  response.bodyBytes = std::move(body);
  return response;
}

}  // namespace quillo
