// The text transport on WinHTTP.
#include <windows.h>
#include <winhttp.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "win32/base/delay_loaded_dll.h"
#include "win32/base/wide_text.h"
#include "win32/http/exchange_deadline.h"
#include "win32/http/transports.h"
#include "win32/http/user_proxy.h"
#include "win32/http/winhttp_handle.h"

namespace quillo {
namespace {

// The numbers of the steps that can fail, as the network layer reports them.
enum Step : int {
  kPlatform = 700, kSession = 702, kConnect = 703, kOpenRequest = 704, kTimeouts = 705,
  kCredentials = 707, kCookies = 708, kRedirects = 709, kHeaders = 710, kSend = 711,
  kReceive = 712, kRead = 713,
};

// Headers longer than this are not read, whatever the server sends.
constexpr DWORD kMaxHeaderBytes = 64 * 1024;
constexpr DWORD kReadChunk = 64 * 1024;
constexpr DWORD kMaxRedirects = 10;

bool DisableFeature(HINTERNET request, DWORD feature) {
  return WinHttpSetOption(request, WINHTTP_OPTION_DISABLE_FEATURE, &feature, sizeof feature);
}

bool SetBasicLogin(HINTERNET request, DWORD target, const HttpLogin& login) {
  return WinHttpSetCredentials(request, target, WINHTTP_AUTH_SCHEME_BASIC,
                               ToWide(login.user).c_str(), ToWide(login.password).c_str(), nullptr);
}

// The proxy the request names, else the user's for its URL.
ProxyChoice ProxyFor(const HttpTransportRequest& request) {
  // "http=host:port" limits the proxy to http requests; a request is only ever of its own
  // scheme, so the plain form behaves the same, and Wine's WinHTTP reads only that one.
  std::string_view named = request.proxyName;
  if (named.starts_with("http=")) named.remove_prefix(5);
  if (!named.empty()) return {ToWide(named), L""};
  const std::string url = (request.secure ? "https://" : "http://") + request.host + ":" +
                          std::to_string(request.port) + request.path;
  return UserProxyFor(ToWide(url));
}

// Reads the body until the server has sent it all, it reaches the bound or the deadline has
// passed.
void ReadBody(HINTERNET request, std::size_t maxBytes, std::uint64_t deadline,
              HttpTransportResult& result) {
  result.complete = true;
  for (;;) {
    DWORD available = 0;
    if (!WinHttpQueryDataAvailable(request, &available)) {
      result.failure = kRead;
      result.complete = false;
      return;
    }
    if (available == 0) return;
    if (maxBytes > 0 && result.body.size() >= maxBytes) {
      result.complete = false;  // the rest is not read
      return;
    }
    if (Passed(deadline)) {  // a server that trickles its body
      result.failure = kRead;
      result.complete = false;
      return;
    }
    std::size_t want = available < kReadChunk ? available : kReadChunk;
    if (maxBytes > 0) want = std::min(want, maxBytes - result.body.size());
    const std::size_t before = result.body.size();
    result.body.resize(before + want);
    DWORD read = 0;
    if (!WinHttpReadData(request, result.body.data() + before, static_cast<DWORD>(want), &read)) {
      result.body.resize(before);
      result.failure = kRead;
      result.complete = false;
      return;
    }
    result.body.resize(before + read);
    if (read == 0) return;
  }
}

void ReadHeaders(HINTERNET request, HttpTransportResult& result) {
  DWORD size = 0;
  WinHttpQueryHeaders(request, WINHTTP_QUERY_RAW_HEADERS_CRLF, WINHTTP_HEADER_NAME_BY_INDEX,
                      WINHTTP_NO_OUTPUT_BUFFER, &size, WINHTTP_NO_HEADER_INDEX);
  if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || size == 0 || size > kMaxHeaderBytes) return;
  std::wstring block(size / sizeof(wchar_t) + 1, L'\0');
  if (!WinHttpQueryHeaders(request, WINHTTP_QUERY_RAW_HEADERS_CRLF, WINHTTP_HEADER_NAME_BY_INDEX,
                           block.data(), &size, WINHTTP_NO_HEADER_INDEX)) {
    return;
  }
  block.resize(size / sizeof(wchar_t));
  result.headerBlock = FromWide(block);
  result.headersRead = true;
}

}  // namespace

HttpTransportResult WinHttpExchange(const HttpTransportRequest& request) {
  const std::uint64_t deadline = DeadlineOf(request);
  HttpTransportResult result;
  auto fail = [&result](Step step) {
    result.failure = step;
    return std::move(result);
  };
  if (!DelayLoadedDllReady(L"winhttp.dll") || !WinHttpCheckPlatform()) return fail(kPlatform);

  const ProxyChoice proxy = ProxyFor(request);
  WinHttpHandle session(WinHttpOpen(
      nullptr, proxy.proxy.empty() ? WINHTTP_ACCESS_TYPE_NO_PROXY : WINHTTP_ACCESS_TYPE_NAMED_PROXY,
      proxy.proxy.empty() ? WINHTTP_NO_PROXY_NAME : proxy.proxy.c_str(),
      proxy.bypass.empty() ? WINHTTP_NO_PROXY_BYPASS : proxy.bypass.c_str(), 0));
  if (!session) return fail(kSession);
  WinHttpHandle connection(WinHttpConnect(session.Get(), ToWide(request.host).c_str(),
                                          static_cast<INTERNET_PORT>(request.port), 0));
  if (!connection) return fail(kConnect);
  // The path is escaped already; the layer sends it as it is.
  const DWORD openFlags = (request.secure ? WINHTTP_FLAG_SECURE : 0) | WINHTTP_FLAG_ESCAPE_DISABLE |
                          WINHTTP_FLAG_ESCAPE_DISABLE_QUERY;
  WinHttpHandle handle(WinHttpOpenRequest(connection.Get(), ToWide(request.verb).c_str(),
                                          ToWide(request.path).c_str(), nullptr,
                                          WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES,
                                          openFlags));
  if (!handle) return fail(kOpenRequest);
  // No step may outlast the whole exchange.
  const int timeout = std::min(request.timeoutMs, MsLeft(deadline));
  if (!WinHttpSetTimeouts(handle.Get(), timeout, timeout, timeout, timeout)) return fail(kTimeouts);
  // Waiting for the response's first bytes is receiving too (Wine keeps it apart).
  DWORD responseTimeout = static_cast<DWORD>(timeout);
  WinHttpSetOption(handle.Get(), WINHTTP_OPTION_RECEIVE_RESPONSE_TIMEOUT, &responseTimeout,
                   sizeof responseTimeout);
  if (request.serverLogin &&
      !SetBasicLogin(handle.Get(), WINHTTP_AUTH_TARGET_SERVER, *request.serverLogin)) {
    return fail(kCredentials);
  }
  if (request.proxyLogin &&
      !SetBasicLogin(handle.Get(), WINHTTP_AUTH_TARGET_PROXY, *request.proxyLogin)) {
    return fail(kCredentials);
  }
  // The layer keeps cookies by default; it is told only to drop them.
  if (!request.cookieJar && !DisableFeature(handle.Get(), WINHTTP_DISABLE_COOKIES)) {
    return fail(kCookies);
  }
  if (!request.followRedirects) {
    if (!DisableFeature(handle.Get(), WINHTTP_DISABLE_REDIRECTS)) return fail(kRedirects);
  } else {
    DWORD most = kMaxRedirects;
    WinHttpSetOption(handle.Get(), WINHTTP_OPTION_MAX_HTTP_AUTOMATIC_REDIRECTS, &most, sizeof most);
    // A page asked over https is never followed to plain http (the system's default, said
    // outright); the release download follows its redirects itself, checking each address.
    DWORD policy = WINHTTP_OPTION_REDIRECT_POLICY_DISALLOW_HTTPS_TO_HTTP;
    WinHttpSetOption(handle.Get(), WINHTTP_OPTION_REDIRECT_POLICY, &policy, sizeof policy);
  }
  if (!request.headers.empty() &&
      !WinHttpAddRequestHeaders(handle.Get(), ToWide(request.headers).c_str(), static_cast<DWORD>(-1),
                                WINHTTP_ADDREQ_FLAG_ADD | WINHTTP_ADDREQ_FLAG_REPLACE)) {
    return fail(kHeaders);
  }
  void* body = request.body.empty() ? WINHTTP_NO_REQUEST_DATA
                                    : const_cast<char*>(request.body.data());
  const DWORD bodySize = static_cast<DWORD>(request.body.size());
  if (!WinHttpSendRequest(handle.Get(), WINHTTP_NO_ADDITIONAL_HEADERS, 0, body, bodySize, bodySize, 0)) {
    return fail(kSend);
  }
  if (!WinHttpReceiveResponse(handle.Get(), nullptr)) return fail(kReceive);
  ReadBody(handle.Get(), request.maxBodyBytes, deadline, result);
  ReadHeaders(handle.Get(), result);
  return result;
}

}  // namespace quillo
