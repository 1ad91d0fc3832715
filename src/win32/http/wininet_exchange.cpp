// The bytes transport on WinINet.
#include <windows.h>
#include <wininet.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "win32/base/delay_loaded_dll.h"
#include "win32/base/unique_handle.h"
#include "win32/base/wide_text.h"
#include "win32/http/exchange_deadline.h"
#include "win32/http/transports.h"

namespace quillo {
namespace {

constexpr DWORD kMaxHeaderBytes = 64 * 1024;
constexpr DWORD kReadChunk = 64 * 1024;

struct CloseInternetHandle {
  void operator()(HINTERNET handle) const { InternetCloseHandle(handle); }
};
// A WinINet handle (session, connection or request), closed by its owner.
using InternetHandle = UniqueResource<HINTERNET, CloseInternetHandle>;

void SetTimeout(HINTERNET handle, DWORD option, int ms) {
  DWORD value = static_cast<DWORD>(ms);
  InternetSetOptionW(handle, option, &value, sizeof value);
}

void ReadHeaders(HINTERNET request, HttpTransportResult& result) {
  DWORD size = 0;
  HttpQueryInfoW(request, HTTP_QUERY_RAW_HEADERS_CRLF, nullptr, &size, nullptr);
  if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || size == 0 || size > kMaxHeaderBytes) return;
  std::wstring block(size / sizeof(wchar_t) + 1, L'\0');
  if (!HttpQueryInfoW(request, HTTP_QUERY_RAW_HEADERS_CRLF, block.data(), &size, nullptr)) return;
  block.resize(size / sizeof(wchar_t));
  result.headerBlock = FromWide(block);
  result.headersRead = true;
}

// Reads the body as it arrives until the server has sent it all, it reaches the bound or the
// deadline has passed; true when every byte arrived.
bool ReadBody(HINTERNET request, std::size_t maxBytes, std::uint64_t deadline, std::string& body) {
  for (;;) {
    // Asked for a whole buffer, a read would wait until the buffer is full.
    DWORD available = 0;
    if (!InternetQueryDataAvailable(request, &available, 0, 0)) return false;
    if (available == 0) return true;
    if (maxBytes > 0 && body.size() >= maxBytes) return false;  // the rest is not read
    if (Passed(deadline)) return false;  // a server that trickles its body
    std::size_t want = std::min<std::size_t>(available, kReadChunk);
    if (maxBytes > 0) want = std::min(want, maxBytes - body.size());
    const std::size_t before = body.size();
    body.resize(before + want);
    DWORD read = 0;
    const bool ok =
        InternetReadFile(request, body.data() + before, static_cast<DWORD>(want), &read);
    body.resize(before + (ok ? read : 0));
    if (!ok) return false;
    if (read == 0) return true;
  }
}

}  // namespace

HttpTransportResult WinInetExchange(const HttpTransportRequest& request) {
  const std::uint64_t deadline = DeadlineOf(request);
  HttpTransportResult result;
  if (!DelayLoadedDllReady(L"wininet.dll")) return result;
  // Without a proxy of its own, the request takes the user's Internet settings.
  const std::wstring proxy = ToWide(request.proxyName);
  InternetHandle session(InternetOpenW(
      ToWide(request.userAgent).c_str(),
      proxy.empty() ? INTERNET_OPEN_TYPE_PRECONFIG : INTERNET_OPEN_TYPE_PROXY,
      proxy.empty() ? nullptr : proxy.c_str(), proxy.empty() ? nullptr : L"<local>", 0));
  if (!session) return result;
  // A bytes request has no timeout argument; it still gives up rather than wait forever, and
  // no step outlasts the whole exchange.
  const int timeout = std::min(request.timeoutMs, MsLeft(deadline));
  SetTimeout(session.Get(), INTERNET_OPTION_CONNECT_TIMEOUT, timeout);
  SetTimeout(session.Get(), INTERNET_OPTION_SEND_TIMEOUT, timeout);
  SetTimeout(session.Get(), INTERNET_OPTION_RECEIVE_TIMEOUT, timeout);
  InternetHandle connection(InternetConnectW(session.Get(), ToWide(request.host).c_str(),
                                             static_cast<INTERNET_PORT>(request.port), nullptr,
                                             nullptr, INTERNET_SERVICE_HTTP, 0, 0));
  if (!connection) return result;
  // Downloads go straight to memory, never into the cache.
  DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_NO_UI;
  if (!request.cookieJar) flags |= INTERNET_FLAG_NO_COOKIES;
  // The release download follows its redirects itself, checking each address before it asks.
  if (!request.followRedirects) flags |= INTERNET_FLAG_NO_AUTO_REDIRECT;
  flags |= request.secure ? INTERNET_FLAG_SECURE : INTERNET_FLAG_IGNORE_REDIRECT_TO_HTTPS;
  InternetHandle handle(HttpOpenRequestW(connection.Get(), ToWide(request.verb).c_str(),
                                         ToWide(request.path).c_str(), L"HTTP/1.1", nullptr,
                                         nullptr, flags, 0));
  if (!handle) return result;

  const std::wstring headers = ToWide(request.headers);
  void* body = request.body.empty() ? nullptr : const_cast<char*>(request.body.data());
  const bool sent =
      HttpSendRequestW(handle.Get(), headers.empty() ? nullptr : headers.c_str(),
                       static_cast<DWORD>(headers.size()), body, static_cast<DWORD>(request.body.size()));
  result.complete = sent && ReadBody(handle.Get(), request.maxBodyBytes, deadline, result.body);
  ReadHeaders(handle.Get(), result);
  return result;
}

}  // namespace quillo
