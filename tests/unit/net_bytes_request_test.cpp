/*
 * Checks the steps around a raw-bytes HTTP request without any network: the header block built
 * from given lines, URL, method and cookies; the user agent chosen; the transport request
 * PrepareBytesRequest makes from a BytesRequest; and the response FinishBytesResponse builds from
 * received headers and body. The expected strings pin down order, separators and defaults exactly.
 */
#include <gtest/gtest.h>

#include "net/bytes_request.h"

namespace quillo {
namespace {

// Accept, Referer (the request URL) and Accept-Language follow the given lines, joined by CRLF
// with none at the end, and a given line suppresses a default by case-insensitive name, as
// "accept:" shows. Method 1 adds the form Content-Type last unless one is given. Cookies become
// one trailing Cookie line whether or not they already start with "Cookie: ", and are left out
// when a Cookie line is given.
TEST(NetBytesRequestHeaders, AddTheDefaultsTheGivenLinesDoNotName) {
  struct Case {
    std::string headers;
    int method;
    std::string cookies, expected;
  } cases[] = {
      {"", 0, "", "Accept: */*\r\nReferer: http://h/a\r\nAccept-Language: zh-cn"},
      {"X-A: 1\r\n", 0, "",
       "X-A: 1\r\nAccept: */*\r\nReferer: http://h/a\r\nAccept-Language: zh-cn"},
      {"accept: text/html\r\nReferer: http://r/\r\nAccept-Language: en", 0, "",
       "accept: text/html\r\nReferer: http://r/\r\nAccept-Language: en"},
      {"", 1, "",
       "Accept: */*\r\nReferer: http://h/a\r\nAccept-Language: zh-cn\r\n"
       "Content-Type: application/x-www-form-urlencoded"},
      {"Content-Type: text/plain", 1, "",
       "Content-Type: text/plain\r\nAccept: */*\r\nReferer: http://h/a\r\nAccept-Language: zh-cn"},
      {"", 0, "a=1", "Accept: */*\r\nReferer: http://h/a\r\nAccept-Language: zh-cn\r\nCookie: a=1"},
      {"", 0, "Cookie: a=1",
       "Accept: */*\r\nReferer: http://h/a\r\nAccept-Language: zh-cn\r\nCookie: a=1"},
      {"Cookie: z=9", 0, "a=1",
       "Cookie: z=9\r\nAccept: */*\r\nReferer: http://h/a\r\nAccept-Language: zh-cn"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BytesRequestHeaders(c.headers, "http://h/a", c.method, c.cookies), c.expected)
        << testing::PrintToString(c.headers) << " method " << c.method << " " << c.cookies;
  }
  // Non-ASCII characters in the Referer are written as percent escapes of their UTF-8 bytes.
  EXPECT_EQ(BytesRequestHeaders("", "http://h/下载", 0, ""),
            "Accept: */*\r\nReferer: http://h/%E4%B8%8B%E8%BD%BD\r\nAccept-Language: zh-cn");
}

// The value of a User-Agent line, found by case-insensitive name and trimmed of spaces, or the
// fixed default when the text is empty or the value is empty.
TEST(NetBytesRequestUserAgent, IsTheGivenLineOrTheDefault) {
  EXPECT_EQ(BytesRequestUserAgent(""), "Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)");
  EXPECT_EQ(BytesRequestUserAgent("X: 1\r\nuser-agent:  Quillo/1 \r\nY: 2"), "Quillo/1");
  EXPECT_EQ(BytesRequestUserAgent("User-Agent:"),
            "Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)");
}

// Method 0 and a value with no verb, such as 9, become GET and send nothing; other methods send
// bodyBytes when it is non-empty and body otherwise. The two-byte string is built with its length
// so its zero byte survives.
TEST(NetBytesRequestPrepare, SendsABodyForEveryMethodButGet) {
  struct Case {
    int method;
    std::string body, bodyBytes, verb, sent;
  } cases[] = {
      {0, "a=1", "", "GET", ""},
      {9, "a=1", "", "GET", ""},
      {1, "a=1", "", "POST", "a=1"},
      {1, "a=1", std::string("\0\1", 2), "POST", std::string("\0\1", 2)},
      {3, "", "raw", "PUT", "raw"},
  };
  for (const auto& c : cases) {
    const auto prepared = PrepareBytesRequest(
        {.url = "http://h/", .method = c.method, .body = c.body, .bodyBytes = c.bodyBytes});
    ASSERT_TRUE(prepared);
    EXPECT_EQ(prepared->verb, c.verb) << c.method;
    EXPECT_EQ(prepared->body, c.sent) << c.method;
  }
}

// With no cookies field the layer keeps its own cookie jar and follows redirects; the host is
// lower-cased, the port read from the URL and the fragment dropped. For this https address the
// proxy stays bare, while below an http address gets "http=p:1", and cookies supplied even empty
// turn the jar off.
TEST(NetBytesRequestPrepare, SuppliedCookiesTurnTheLayersOwnCookiesOff) {
  auto prepared = PrepareBytesRequest({.url = "https://H:444/p?q#f", .proxy = "p:1"});
  ASSERT_TRUE(prepared);
  EXPECT_TRUE(prepared->cookieJar);
  EXPECT_TRUE(prepared->followRedirects);
  EXPECT_TRUE(prepared->secure);
  EXPECT_EQ(prepared->host, "h");
  EXPECT_EQ(prepared->port, 444);
  EXPECT_EQ(prepared->path, "/p?q");
  EXPECT_EQ(prepared->proxyName, "p:1");
  EXPECT_EQ(prepared->timeoutMs, 30000);
  EXPECT_EQ(prepared->maxBodyBytes, kMaxTextBodyBytes);

  prepared =
      PrepareBytesRequest({.url = "http://h/", .cookies = "", .noRedirect = true, .proxy = "p:1"});
  ASSERT_TRUE(prepared);
  EXPECT_FALSE(prepared->cookieJar);
  EXPECT_FALSE(prepared->followRedirects);
  EXPECT_EQ(prepared->proxyName, "http=p:1");
  EXPECT_EQ(prepared->headers.find("Cookie"), std::string::npos);

  // A port that is not a number makes preparation fail.
  EXPECT_FALSE(PrepareBytesRequest({.url = "http://h:x/"}));
}

// The received cookies are merged with the sent ones only when cookies were supplied and
// mergeCookies is true; otherwise they come back alone.
TEST(NetBytesResponse, MergesCookiesOnlyWhenSomeWereSupplied) {
  const std::string headers = "HTTP/1.1 200 OK\r\nSet-Cookie: b=2; path=/\r\n\r\n";
  struct Case {
    std::optional<std::string> sent;
    bool merge;
    std::string expected;
  } cases[] = {
      {std::nullopt, true, "b=2"},
      {"a=1", true, "b=2; a=1"},
      {"a=1", false, "b=2"},
      {"", true, "b=2"},
  };
  for (const auto& c : cases) {
    const BytesRequest request{.url = "http://h/", .cookies = c.sent, .mergeCookies = c.merge};
    const BytesResponse response = FinishBytesResponse(request, headers, "body", true);
    EXPECT_EQ(response.cookies, c.expected);
    EXPECT_EQ(response.status, "200 OK");
    EXPECT_EQ(response.bytes, "body");
    EXPECT_TRUE(response.complete);
  }
  // Cookies supplied empty still pass the received ones through the merge.
  const std::string deleting = "HTTP/1.1 200 OK\r\nSet-Cookie: b=deleted\r\n";
  EXPECT_EQ(FinishBytesResponse({.url = "http://h/", .cookies = ""}, deleting, "", true).cookies,
            "");
  // Without supplied cookies no merge runs, so the deleted cookie comes back as received.
  EXPECT_EQ(FinishBytesResponse({.url = "http://h/"}, deleting, "", true).cookies, "b=deleted");
}

}  // namespace
}  // namespace quillo
