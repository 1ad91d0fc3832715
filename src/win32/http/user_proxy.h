// The proxy of the user's Internet settings for the text transport: WinINet follows those
// settings by itself, WinHTTP only reports them.
#pragma once

#include <string>

namespace quillo {

struct ProxyChoice {
  std::wstring proxy;   // empty: a direct connection
  std::wstring bypass;  // the hosts reached directly, as the settings list them
};

// The proxy for `url` that the user's settings give: the one that automatic detection or the
// configuration script names, else the one named in the settings, else none.
ProxyChoice UserProxyFor(const std::wstring& url);

}  // namespace quillo
