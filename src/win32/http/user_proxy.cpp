#include "win32/http/user_proxy.h"

#include <optional>

#include "win32/base/unique_handle.h"
#include "win32/http/winhttp_handle.h"

namespace quillo {
namespace {

struct FreeGlobalText {
  void operator()(wchar_t* text) const { GlobalFree(text); }
};
// A string that WinHTTP allocated for the caller.
using GlobalText = UniqueResource<wchar_t*, FreeGlobalText>;

std::wstring TextOf(const GlobalText& text) {
  return text ? std::wstring(text.Get()) : std::wstring();
}

// What automatic detection or the script at `scriptUrl` names for `url`; nothing when neither
// answers, and the settings' own proxy counts.
std::optional<ProxyChoice> DetectedProxy(const std::wstring& url, bool autoDetect,
                                         const wchar_t* scriptUrl) {
  WINHTTP_AUTOPROXY_OPTIONS options{};
  if (autoDetect) {
    options.dwFlags |= WINHTTP_AUTOPROXY_AUTO_DETECT;
    options.dwAutoDetectFlags = WINHTTP_AUTO_DETECT_TYPE_DHCP | WINHTTP_AUTO_DETECT_TYPE_DNS_A;
  }
  if (scriptUrl != nullptr) {
    options.dwFlags |= WINHTTP_AUTOPROXY_CONFIG_URL;
    options.lpszAutoConfigUrl = scriptUrl;
  }
  // A script on an intranet server may ask who the user is.
  options.fAutoLogonIfChallenged = TRUE;
  WinHttpHandle session(WinHttpOpen(nullptr, WINHTTP_ACCESS_TYPE_NO_PROXY, WINHTTP_NO_PROXY_NAME,
                                    WINHTTP_NO_PROXY_BYPASS, 0));
  WINHTTP_PROXY_INFO found{};
  if (!session || !WinHttpGetProxyForUrl(session.Get(), url.c_str(), &options, &found)) {
    return std::nullopt;
  }
  const GlobalText proxy(found.lpszProxy);
  const GlobalText bypass(found.lpszProxyBypass);
  if (found.dwAccessType != WINHTTP_ACCESS_TYPE_NAMED_PROXY) return ProxyChoice{};
  return ProxyChoice{TextOf(proxy), TextOf(bypass)};
}

}  // namespace

ProxyChoice UserProxyFor(const std::wstring& url) {
  WINHTTP_CURRENT_USER_IE_PROXY_CONFIG settings{};
  // Without settings, detection is what the system would try.
  if (!WinHttpGetIEProxyConfigForCurrentUser(&settings)) {
    return DetectedProxy(url, true, nullptr).value_or(ProxyChoice{});
  }
  const GlobalText scriptUrl(settings.lpszAutoConfigUrl);
  const GlobalText proxy(settings.lpszProxy);
  const GlobalText bypass(settings.lpszProxyBypass);
  if (settings.fAutoDetect || scriptUrl) {
    std::optional<ProxyChoice> detected = DetectedProxy(url, settings.fAutoDetect, scriptUrl.Get());
    if (detected) return *detected;
  }
  return {TextOf(proxy), TextOf(bypass)};
}

}  // namespace quillo
