#include "net/text_request.h"

#include <vector>

#include "net/cookies.h"
#include "net/http_common.h"
#include "net/http_headers.h"
#include "net/percent_coding.h"

namespace quillo {
namespace {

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

std::optional<BasicCredentials> GivenCredentials(const BasicCredentials& credentials) {
  if (credentials.user.empty() || credentials.password.empty()) return std::nullopt;
  return credentials;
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
  for (const GbText& line : lines) block += line + "\r\n";
  return block;
}

std::optional<PreparedTextRequest> PrepareTextRequest(const TextRequest& request) {
  std::optional<UrlParts> target = SplitUrl(request.url);
  if (!target) return std::nullopt;
  target->path = EscapeUrlForWire(target->path);

  PreparedTextRequest prepared;
  prepared.verb = MethodVerb(request.method);
  prepared.headerBlock = TextRequestHeaders(request.extraHeaders, request.method, request.cookies);
  prepared.body = request.body;
  prepared.proxyName = ProxyName(request.proxy, target->secure);
  prepared.serverCredentials = GivenCredentials(request.server);
  prepared.proxyCredentials = GivenCredentials(request.proxyCredentials);
  prepared.timeoutMs = TimeoutMs(request.timeoutSeconds);
  prepared.deadlineMs = ExchangeDeadlineMs(prepared.timeoutMs);
  prepared.cookieJar = !request.cookies.empty();
  prepared.followRedirects = !request.noRedirect;
  prepared.maxBodyBytes = kMaxTextBodyBytes;
  prepared.target = std::move(*target);
  return prepared;
}

TextResponse FinishTextResponse(const TextRequest& request, std::string_view headerBlock,
                                std::string body, const CodePageDecoder& decodeCodePage) {
  TextResponse response;
  response.headers = GbText(headerBlock);
  response.status = ResponseStatus(headerBlock);
  response.cookies = CookiesFromHeaders(headerBlock);
  if (request.mergeCookies && !request.cookies.empty()) {
    response.cookies = MergeCookies(request.cookies, response.cookies);
  }
  response.location = RedirectLocation(headerBlock);
  response.text = DecodeResponseText(headerBlock, body, decodeCodePage);
  response.bodyBytes = std::move(body);
  return response;
}

}  // namespace quillo
