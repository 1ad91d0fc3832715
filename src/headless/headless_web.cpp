/*
 * Plays the web for headless programs: sites are handlers by host and port, and an exchange calls
 * the matching handler, waits out the answer's delay, follows redirects and builds the header
 * block itself. A mutex guards the site table and the request log, since worker threads exchange
 * too.
 */
#include "headless/headless_web.h"

#include <algorithm>
#include <string_view>

namespace quillo {
namespace {

// Hops count from 0, so ten redirects are followed and the eleventh redirect answer is returned as
// it stands.
constexpr int kRedirectsFollowed = 10;
// Failure codes of the text transport; the bytes transport reports 0 instead.
constexpr int kTextSendFailure = 711;
constexpr int kTextNoResponse = 712;
constexpr int kTextReadFailure = 713;

bool IsRedirect(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

GbText LowerAscii(std::string_view text) {
  GbText lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
  return lower;
}

GbText HeaderValueIn(std::string_view block, std::string_view name) {
  const GbText lower = LowerAscii(block);
  const GbText key = "\r\n" + LowerAscii(name) + ":";
  // The prefix lets a header on the first line match; names match case-insensitively, and the
  // first match wins.
  std::size_t at = ("\r\n" + lower).find(key);
  if (at == GbText::npos) return {};
  // Example: in "\r\nLocation: /x", the key is found at 2 and `at` becomes 11, the space that is
  // stripped before /x.
  at += key.size() - 2;  // in `block`
  std::size_t end = block.find("\r\n", at);
  std::string_view value = block.substr(at, end == std::string_view::npos ? block.npos : end - at);
  while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
  return GbText(value);
}

// Points the request at a redirect's Location: an absolute http(s) URL or a path on the host.
void Redirect(HttpTransportRequest& request, const GbText& location, int status) {
  std::string_view rest = location;
  if (rest.starts_with("http://") || rest.starts_with("https://")) {
    request.secure = rest.starts_with("https://");
    rest.remove_prefix(request.secure ? 8 : 7);
    const std::size_t slash = rest.find('/');
    std::string_view authority = rest.substr(0, slash);
    request.path = slash == std::string_view::npos ? "/" : GbText(rest.substr(slash));
    const std::size_t colon = authority.find(':');
    request.host = LowerAscii(authority.substr(0, colon));
    request.port = colon == std::string_view::npos ? (request.secure ? 443 : 80)
                                                    : std::stoi(GbText(authority.substr(colon + 1)));
  } else {
    // A path alone keeps the host, port and scheme.
    request.path = location;
  }
  // Only 303 turns the request into a GET with no body; the other redirects resend verb and body.
  if (status == 303) {
    request.verb = "GET";
    request.body.clear();
  }
}

}  // namespace

void HeadlessWeb::Serve(const GbText& hostAndPort, WebSite site) {
  std::lock_guard lock(mutex_);
  sites_[hostAndPort] = std::move(site);
}

void HeadlessWeb::TakeDown(const GbText& hostAndPort) {
  std::lock_guard lock(mutex_);
  sites_.erase(hostAndPort);
}

std::vector<WebRequest> HeadlessWeb::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

HttpTransportResult HeadlessWeb::Exchange(const HttpTransportRequest& original, bool viaText,
                                          const std::function<void(int)>& wait) {
  HttpTransportRequest request = original;
  HttpTransportResult result;
  for (int hop = 0;; ++hop) {
    WebSite site;
    WebRequest seen{viaText, request.secure, request.host, request.port, request.verb,
                    request.path, request.headers, request.body, request.userAgent,
                    request.serverLogin};
    {
      std::lock_guard lock(mutex_);
      auto found = sites_.find(request.host + ":" + std::to_string(request.port));
      if (found != sites_.end()) {
        // The handler is copied out so it runs without the lock held; only requests that reach a
        // site are logged.
        site = found->second;
        requests_.push_back(seen);
      }
    }
    if (!site) {  // nobody listens: the connection is refused when the request is sent
      result.failure = viaText ? kTextSendFailure : 0;
      return result;
    }
    WebResponse response = site(seen);
    if (response.hangs) {
      // A hanging site costs the request's whole timeout before it fails.
      wait(request.timeoutMs);
      result.failure = viaText ? kTextNoResponse : 0;
      return result;
    }
    wait(response.delayMs);
    // Cleared before the header block is built, so a HEAD answer shows Content-Length 0.
    if (request.verb == "HEAD") response.body.clear();
    const GbText location = HeaderValueIn("\r\n" + response.headers, "Location");
    if (request.followRedirects && IsRedirect(response.status) && !location.empty() &&
        hop < kRedirectsFollowed) {
      Redirect(request, location, response.status);
      continue;
    }
    result.headersRead = true;
    // Content-Length is taken before any breaking off: a 10-byte body that breaks off delivers 5
    // bytes under Content-Length 10.
    result.headerBlock = "HTTP/1.1 " + std::to_string(response.status) + " " + response.reason +
                         "\r\nContent-Length: " + std::to_string(response.body.size()) + "\r\n" +
                         response.headers + "\r\n";
    result.complete = true;
    if (response.breaksOff) {
      response.body.resize(response.body.size() / 2);
      result.complete = false;
      if (viaText) result.failure = kTextReadFailure;
    }
    // A maxBodyBytes of 0 sets no cap; cutting at the cap marks the result incomplete without a
    // failure code.
    if (request.maxBodyBytes > 0 && response.body.size() > request.maxBodyBytes) {
      response.body.resize(request.maxBodyBytes);
      result.complete = false;
    }
    result.body = std::move(response.body);
    return result;
  }
}

}  // namespace quillo
