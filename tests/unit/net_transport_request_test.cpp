/*
 * Checks that PrepareTextRequest and PrepareBytesRequest turn a request's options into an
 * HttpTransportRequest, the fields a transport uses to connect and send. Each prepare call returns
 * an optional; dereferencing it relies on the URL being accepted. The text request is checked for
 * URL parts, verb, logins, timings, cookie handling and body limit, and bytes requests for cookie
 * jar, user agent, timeout, deadline and proxy name. The last test requires both kinds to reach
 * the same target for the same URL.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "net/http_client.h"

namespace quillo {
namespace {

TEST(TransportRequest, TextRequestCarriesItsOptionsToTheTransport) {
  // The URL mixes an upper-case host, a space and a non-ASCII character, so the host must come out
  // lower-cased and the path percent-escaped; method 1 is expected as POST.
  const TextRequest request{.url = "https://Host.Example:8443/a b?x=中",
                            .method = 1,
                            .body = "a=1",
                            .cookies = "s=1",
                            .noRedirect = true,
                            .server = {"u", "p"},
                            .proxy = "127.0.0.1:3128",
                            .proxyCredentials = {"pu", ""},
                            .timeoutSeconds = 5};
  const HttpTransportRequest wire = *PrepareTextRequest(request);
  EXPECT_TRUE(wire.secure);
  EXPECT_EQ(wire.host, "host.example");
  EXPECT_EQ(wire.port, 8443);
  EXPECT_EQ(wire.path, "/a%20b?x=%E4%B8%AD");
  EXPECT_EQ(wire.verb, "POST");
  EXPECT_EQ(wire.body, "a=1");
  EXPECT_EQ(wire.proxyName, "127.0.0.1:3128");
  ASSERT_TRUE(wire.serverLogin.has_value());
  EXPECT_EQ(wire.serverLogin->user, "u");
  EXPECT_FALSE(wire.proxyLogin.has_value());  // a proxy user without a password is no login
  EXPECT_EQ(wire.timeoutMs, 5000);
  // With no deadline given, the deadline is four times the timeout: 5 s gives 5000 ms, and 4 ×
  // 5000 = 20000. The deadline cases below apply the same rule to kDefaultTimeoutMs.
  EXPECT_EQ(wire.deadlineMs, 20000);
  EXPECT_TRUE(wire.cookieJar);
  EXPECT_FALSE(wire.followRedirects);
  EXPECT_EQ(wire.maxBodyBytes, kMaxTextBodyBytes);
  EXPECT_TRUE(wire.headers.ends_with("Cookie: s=1\r\n"));
}

TEST(TransportRequest, BytesRequestKeepsNoCookiesOfItsOwnOnceCookiesAreGiven) {
  struct Case {
    std::optional<GbText> cookies;
    bool cookieJar;
  };
  // Only an absent cookie value leaves the transport its own cookie jar; an empty string counts as
  // given and turns the jar off, just as real cookies do.
  for (const Case& c : {Case{std::nullopt, true}, Case{GbText(), false}, Case{GbText("a=1"), false}}) {
    const HttpTransportRequest wire = *PrepareBytesRequest({.url = "http://h/x", .cookies = c.cookies});
    EXPECT_EQ(wire.cookieJar, c.cookieJar);
    EXPECT_EQ(wire.proxyName, "");
    EXPECT_EQ(wire.userAgent, "Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)");
    EXPECT_EQ(wire.timeoutMs, kDefaultTimeoutMs);
  }
  const HttpTransportRequest proxied = *PrepareBytesRequest({.url = "http://h/x", .proxy = "p:1"});
  EXPECT_EQ(proxied.proxyName, "http=p:1");
}

TEST(TransportRequest, BytesRequestEndsByItsDeadline) {
  struct Case {
    int deadlineSeconds;
    int deadlineMs;
  };
  // A deadline of zero or below falls back to four default timeouts; a positive one is taken in
  // seconds, so 3 becomes 3000 ms.
  for (const Case& c :
       {Case{0, 4 * kDefaultTimeoutMs}, Case{-1, 4 * kDefaultTimeoutMs}, Case{3, 3000}}) {
    const HttpTransportRequest wire =
        *PrepareBytesRequest({.url = "http://h/x", .deadlineSeconds = c.deadlineSeconds});
    EXPECT_EQ(wire.deadlineMs, c.deadlineMs) << c.deadlineSeconds;
  }
}

TEST(TransportRequest, TextAndBytesRequestsReachTheSameTargetTheSameWay) {
  for (const char* url : {"http://h/x", "https://Host.Example:8443/a b?x=中#f", "HTTP://h:81",
                          "ftp://h/", "http://h:x/"}) {
    SCOPED_TRACE(url);
    for (const int method : {0, 1}) {
      const std::optional<HttpTransportRequest> text =
          PrepareTextRequest({.url = url, .method = method, .proxy = "p:1"});
      const std::optional<HttpTransportRequest> bytes =
          PrepareBytesRequest({.url = url, .method = method, .proxy = "p:1"});
      // Both prepare calls must agree on whether a URL is usable, and where both accept it they
      // must give the same connection target, verb and proxy name.
      ASSERT_EQ(text.has_value(), bytes.has_value());
      if (!text) continue;
      EXPECT_EQ(std::tie(text->secure, text->host, text->port, text->path, text->verb, text->proxyName),
                std::tie(bytes->secure, bytes->host, bytes->port, bytes->path, bytes->verb,
                         bytes->proxyName));
    }
  }
}

}  // namespace
}  // namespace quillo
