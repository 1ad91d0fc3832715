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

// This computer's own addresses: "localhost", 127.0.0.0/8 as four decimal numbers, and ::1.
bool IsLoopbackHost(std::string_view host);

// Whether a download may take a step to `url`: https, or plain http to a loopback host (what
// a local test server uses). False when the URL cannot be split.
bool IsSecureOrLoopback(std::string_view url);

// `reference` (a redirect's Location, a listing's link) read against `base`, the page it came
// from: absolute http(s) URLs and other schemes stay as they are, "//host/p" takes the base's
// scheme, "/p" its scheme and host, anything else the base's folder ("." and ".." steps
// resolved). `base` unsplittable: `reference` as it is.
GbText ResolveUrl(std::string_view base, std::string_view reference);

}  // namespace quillo
