// Splitting an http or https URL into what a connection needs.
#pragma once

#include <optional>
#include <string_view>

#include "core/text/text.h"

namespace quillo {

struct UrlParts {
  bool secure = false;  // https
  GbText host;          // lower case, without the port
  int port = 0;         // the URL's own port, else 443 for https and 80 for http
  bool portGiven = false;
  GbText path;  // from the "/" after the host, query included, fragment dropped; at least "/"
};

// A URL without a scheme is taken as http ("h/x" is host "h"). nullopt for another scheme,
// an empty host, or a port that is not a number from 1 to 65535. A user name before "@" is
// dropped: credentials travel as their own arguments.
std::optional<UrlParts> SplitUrl(std::string_view url);

// The host in lower case, with ":" and the port when `keepPort` is set and the URL names one;
// empty when the URL cannot be split.
GbText UrlHost(std::string_view url, bool keepPort = false);

std::optional<int> UrlPort(std::string_view url);

// The request path as written ("/A?b=C"), "/" when the URL has none; empty when the URL
// cannot be split.
GbText UrlPath(std::string_view url);

}  // namespace quillo
