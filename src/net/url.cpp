/*
 * Splits http and https addresses into scheme, host, port and path, and resolves a reference
 * against a base address. Every public function goes through SplitUrl, which takes http, https or
 * a text with no scheme before its authority, and gives nullopt for a bad port or an empty host.
 * Results of FindAsciiChar and FindText are read as 1-based positions, with 0 for not found.
 */
#include "net/url.h"

#include <algorithm>
#include <string>
#include <vector>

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
    // found is 1-based, so found - 1 is the delimiter's index: in "h.com/a" the end is 5.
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
  // Five digits pass the length test, so 99999 is caught here, as is 0.
  if (port < 1 || port > 65535) return std::nullopt;
  return port;
}

GbText LowerAscii(std::string_view text) {
  GbText lower;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t length = CharLengthAt(text, pos);
    const char c = text[pos];
    // The bytes of a multi-byte character are copied unchanged; only single-byte A to Z are
    // lowered.
    lower += length == 1 && c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    lower.append(text.substr(pos + 1, length - 1));
    pos += length;
  }
  return lower;
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// A scheme before the first ":": a letter, then letters, digits, "+", "-" or ".".
bool HasScheme(std::string_view reference) {
  if (reference.empty() || !IsAsciiLetter(reference.front())) return false;
  for (const char c : reference.substr(1)) {
    // A "/" or other character before any ":" means a relative reference, such as "a/b:c".
    if (c == ':') return true;
    if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '+' && c != '-' && c != '.') return false;
  }
  return false;
}

// A decimal number from 0 to 255.
std::optional<int> Octet(std::string_view digits) {
  if (digits.empty() || digits.size() > 3) return std::nullopt;
  int value = 0;
  for (const char c : digits) {
    if (!IsAsciiDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value <= 255 ? std::optional<int>(value) : std::nullopt;
}

// An absolute path with its "." and ".." steps taken; "/" and "." never occur inside a
// character, so the steps are split bytewise.
GbText RemoveDotSegments(std::string_view path) {
  std::vector<std::string_view> steps;
  std::size_t start = 1;
  for (;;) {
    const std::size_t slash = path.find('/', start);
    const std::string_view step = path.substr(start, slash == path.npos ? path.npos : slash - start);
    const bool last = slash == path.npos;
    // ".." drops the step before it, if any, and as the last step leaves a trailing slash:
    // "/a/b/.." gives "/a/".
    if (step == "..") {
      if (!steps.empty()) steps.pop_back();
      if (last) steps.emplace_back();
    } else if (step == ".") {
      if (last) steps.emplace_back();
    } else {
      steps.push_back(step);
    }
    if (last) break;
    start = slash + 1;
  }
  GbText joined;
  for (const std::string_view step : steps) joined.append("/").append(step);
  return joined.empty() ? GbText("/") : joined;
}

// The path without its query.
std::string_view PathOnly(std::string_view path) {
  const std::size_t query = FindAsciiChar(path, '?');
  // query - 1 is the index of "?", so "/a?b" gives "/a".
  return query ? path.substr(0, query - 1) : path;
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
  // Everything up to the last "@" is user information and is dropped.
  if (const std::size_t at = FindLastAsciiChar(authority, '@')) authority.remove_prefix(at);
  std::string_view host = authority;
  parts.port = parts.secure ? 443 : 80;
  if (const std::size_t colon = FindAsciiChar(authority, ':')) {
    host = authority.substr(0, colon - 1);
    const std::string_view portText = authority.substr(colon);
    // A bare trailing ":" keeps the scheme's default port, with portGiven false.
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
  // The query stays in path; only the fragment is cut.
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

bool IsLoopbackHost(std::string_view host) {
  if (EqualsIgnoringAsciiCase(host, "localhost") || host == "::1" || host == "[::1]") return true;
  const std::vector<GbText> numbers = SplitAtAscii(host, '.');
  if (numbers.size() != 4) return false;
  for (const GbText& number : numbers) {
    if (!Octet(number)) return false;
  }
  return numbers.front() == "127";
}

bool IsSecureOrLoopback(std::string_view url) {
  const std::optional<UrlParts> parts = SplitUrl(url);
  return parts && (parts->secure || IsLoopbackHost(parts->host));
}

GbText ResolveUrl(std::string_view base, std::string_view reference) {
  reference = TrimBlanks(reference, " \t\r\n");
  const std::optional<UrlParts> parts = SplitUrl(base);
  // A base that cannot be split leaves the reference as it is.
  if (HasScheme(reference) || !parts) return GbText(reference);
  const GbText scheme = parts->secure ? "https:" : "http:";
  if (reference.starts_with("//")) return scheme + GbText(reference);

  // The fragment is never sent.
  if (const std::size_t hash = FindAsciiChar(reference, '#')) reference = reference.substr(0, hash - 1);
  const std::string_view path = PathOnly(reference);
  const std::string_view query = reference.substr(path.size());
  GbText merged;  // path and query
  if (path.empty()) {
    // Without a query of its own, the reference is the base page itself.
    merged = query.empty() ? parts->path : GbText(PathOnly(parts->path)) + GbText(query);
  } else if (path.starts_with('/')) {
    merged = GbText(reference);
  } else {
    const std::string_view basePath = PathOnly(parts->path);
    // The reference replaces the last step of the base path: "c?x" against "/a/b" gives "/a/c?x".
    merged = GbText(basePath.substr(0, basePath.rfind('/') + 1)) + GbText(reference);
  }
  const std::string_view mergedPath = PathOnly(merged);
  GbText resolved = scheme + "//" + parts->host;
  if (parts->portGiven) resolved.append(":").append(std::to_string(parts->port));
  // Dot steps are removed from the path alone; the query is appended unchanged after it.
  return resolved.append(RemoveDotSegments(mergedPath)).append(merged.substr(mergedPath.size()));
}

}  // namespace quillo
