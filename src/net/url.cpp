#include "net/url.h"

#include <algorithm>

namespace quillo {
namespace {

constexpr std::string_view kHttp = "http://";
constexpr std::string_view kHttps = "https://";

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         EqualsIgnoringAsciiCase(text.substr(0, prefix.size()), prefix);
}

// 0-based end of the host and port: the first "/", "?" or "#", or the end.
std::size_t AuthorityEnd(std::string_view rest) {
  std::size_t end = rest.size();
  for (const char delimiter : {'/', '?', '#'}) {
    if (const std::size_t found = FindAsciiChar(rest, delimiter)) end = std::min(end, found - 1);
  }
  return end;
}

std::optional<int> PortNumber(std::string_view digits) {
  if (digits.empty() || digits.size() > 5) return std::nullopt;
  int port = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    port = port * 10 + (c - '0');
  }
  if (port < 1 || port > 65535) return std::nullopt;
  return port;
}

GbText LowerAscii(std::string_view text) {
  GbText lower;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t length = CharLengthAt(text, pos);
    const char c = text[pos];
    lower += length == 1 && c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    lower.append(text.substr(pos + 1, length - 1));
    pos += length;
  }
  return lower;
}

}  // namespace

std::optional<UrlParts> SplitUrl(std::string_view url) {
  url = TrimBlanks(url, " \t\r\n");
  UrlParts parts;
  std::string_view rest = url;
  if (StartsWithIgnoringCase(url, kHttps)) {
    parts.secure = true;
    rest = url.substr(kHttps.size());
  } else if (StartsWithIgnoringCase(url, kHttp)) {
    rest = url.substr(kHttp.size());
  } else if (const std::size_t scheme = FindText(url, "://");
             scheme != 0 && scheme - 1 < AuthorityEnd(url)) {
    return std::nullopt;
  }

  const std::size_t authorityEnd = AuthorityEnd(rest);
  std::string_view authority = rest.substr(0, authorityEnd);
  if (const std::size_t at = FindLastAsciiChar(authority, '@')) authority.remove_prefix(at);
  std::string_view host = authority;
  parts.port = parts.secure ? 443 : 80;
  if (const std::size_t colon = FindAsciiChar(authority, ':')) {
    host = authority.substr(0, colon - 1);
    const std::string_view portText = authority.substr(colon);
    if (!portText.empty()) {
      const std::optional<int> port = PortNumber(portText);
      if (!port) return std::nullopt;
      parts.port = *port;
      parts.portGiven = true;
    }
  }
  if (host.empty()) return std::nullopt;
  parts.host = LowerAscii(host);

  std::string_view path = rest.substr(authorityEnd);
  if (const std::size_t hash = FindAsciiChar(path, '#')) path = path.substr(0, hash - 1);
  parts.path = GbText(path);
  if (!parts.path.starts_with('/')) parts.path.insert(0, 1, '/');
  return parts;
}

GbText UrlHost(std::string_view url, bool keepPort) {
  const std::optional<UrlParts> parts = SplitUrl(url);
  if (!parts) return {};
  if (keepPort && parts->portGiven) return parts->host + ":" + std::to_string(parts->port);
  return parts->host;
}

std::optional<int> UrlPort(std::string_view url) {
  const std::optional<UrlParts> parts = SplitUrl(url);
  if (!parts) return std::nullopt;
  return parts->port;
}

GbText UrlPath(std::string_view url) {
  const std::optional<UrlParts> parts = SplitUrl(url);
  return parts ? parts->path : GbText();
}

}  // namespace quillo
