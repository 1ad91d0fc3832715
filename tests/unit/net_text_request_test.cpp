/*
 * Tests the text request path: TextRequestHeaders builds the header block, MethodVerb names the
 * method, PrepareTextRequest turns a TextRequest into the transport request, and
 * FinishTextResponse builds the TextResponse from received headers and body bytes. The constants
 * are the exact default lines, each ending in CRLF.
 */
#include <gtest/gtest.h>

#include <climits>

#include "net/http_common.h"
#include "net/text_request.h"

namespace quillo {
namespace {

const std::string kUserAgent =
    "User-Agent: Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 6.1; WOW64; Trident/5.0)\r\n";
const std::string kAccept = "Accept: text/html, application/xhtml+xml, */*\r\n";
const std::string kEncoding = "Accept-Encoding: gbk, GB2312\r\n";
const std::string kLanguage = "Accept-Language: zh-cn\r\n";
const std::string kFormType = "Content-Type: application/x-www-form-urlencoded\r\n";
const std::string kNoCache = "Cache-Control: no-cache\r\n";
// The four defaults in their fixed order; the no-cache line and form type are added apart from
// them.
const std::string kDefaults = kUserAgent + kAccept + kEncoding + kLanguage;

// Extra lines come first, each ending in CRLF whatever end it had, with no blank line after. A
// default is dropped when an extra line names it, compared in any case before the first colon, so
// "X-Note: Accept: none" keeps Accept. No-cache follows unless named; method 1 alone adds the form
// type after the language line and rewrites a given one as "Content-Type". Cookies end the block
// unless a Cookie line is given, and Set-Cookie is not one.
TEST(NetTextRequestHeaders, AddTheDefaultsTheExtraLinesDoNotName) {
  struct Case {
    std::string extra;
    int method;
    std::string cookies, expected;
  } cases[] = {
      {"", 0, "", kDefaults + kNoCache},
      {"X-A: 1", 0, "", "X-A: 1\r\n" + kDefaults + kNoCache},
      {"X-A: 1\r\n", 0, "", "X-A: 1\r\n" + kDefaults + kNoCache},  // no blank line in between
      {"X-A: 1\nX-B: 2", 0, "", "X-A: 1\r\nX-B: 2\r\n" + kDefaults + kNoCache},
      {"user-agent: X", 0, "", "user-agent: X\r\n" + kAccept + kEncoding + kLanguage + kNoCache},
      {"User-Agent:X", 0, "", "User-Agent:X\r\n" + kAccept + kEncoding + kLanguage + kNoCache},
      {"X-Note: Accept: none", 0, "", "X-Note: Accept: none\r\n" + kDefaults + kNoCache},
      {"cache-control: max-age=0", 0, "", "cache-control: max-age=0\r\n" + kDefaults},
      {"", 1, "", kDefaults + kFormType + kNoCache},
      {"content-type: text/plain", 1, "", "Content-Type: text/plain\r\n" + kDefaults + kNoCache},
      {"CONTENT-TYPE: text/plain", 1, "", "Content-Type: text/plain\r\n" + kDefaults + kNoCache},
      {"content-type: text/plain", 0, "", "content-type: text/plain\r\n" + kDefaults + kNoCache},
      {"", 3, "", kDefaults + kNoCache},  // only POST gets a form type
      {"", 0, "a=1; b=2", kDefaults + kNoCache + "Cookie: a=1; b=2\r\n"},
      {"Cookie: z=9", 0, "a=1", "Cookie: z=9\r\n" + kDefaults + kNoCache},
      {"Set-Cookie: z=9", 0, "a=1",
       "Set-Cookie: z=9\r\n" + kDefaults + kNoCache + "Cookie: a=1\r\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TextRequestHeaders(c.extra, c.method, c.cookies), c.expected)
        << testing::PrintToString(c.extra) << " method " << c.method;
  }
}

// Methods 0 to 7 have their own verb; every other value, negatives and INT_MIN included, is GET.
TEST(NetMethodVerb, NamesTheEightMethodsAndGetForAnyOther) {
  const std::pair<int, std::string_view> cases[] = {
      {0, "GET"},   {1, "POST"},    {2, "HEAD"}, {3, "PUT"}, {4, "OPTIONS"}, {5, "DELETE"},
      {6, "TRACE"}, {7, "CONNECT"}, {8, "GET"},  {9, "GET"}, {-1, "GET"},    {INT_MIN, "GET"},
  };
  for (const auto& [method, verb] : cases) EXPECT_EQ(MethodVerb(method), verb) << method;
}

// By default a 30-second timeout, no proxy, no logins and no cookie jar, with redirects followed.
TEST(NetTextRequestPrepare, CarriesTimeoutsProxyCredentialsAndOptions) {
  TextRequest request{.url = "http://h/a?b=1"};
  std::optional<HttpTransportRequest> prepared = PrepareTextRequest(request);
  ASSERT_TRUE(prepared);
  EXPECT_EQ(prepared->verb, "GET");
  EXPECT_EQ(prepared->host, "h");
  EXPECT_EQ(prepared->path, "/a?b=1");
  EXPECT_EQ(prepared->timeoutMs, 30000);
  EXPECT_EQ(prepared->deadlineMs, 120000);  // the whole exchange: its four steps at their longest
  EXPECT_EQ(prepared->proxyName, "");
  EXPECT_FALSE(prepared->serverLogin);
  EXPECT_FALSE(prepared->proxyLogin);
  EXPECT_FALSE(prepared->cookieJar);
  EXPECT_TRUE(prepared->followRedirects);
  EXPECT_EQ(prepared->maxBodyBytes, kMaxTextBodyBytes);

  // Five seconds become 5000 ms and a 20000 ms deadline; the http address gets "http=proxy:3128";
  // the server login is kept, the proxy login with an empty password dropped; supplied cookies
  // turn the jar on and noRedirect stops redirects.
  request = {.url = "http://h/",
             .method = 1,
             .body = "a=1&b=中",
             .cookies = "c=1",
             .noRedirect = true,
             .server = {"u", "p"},
             .proxy = "proxy:3128",
             .proxyCredentials = {"pu", ""},
             .timeoutSeconds = 5};
  prepared = PrepareTextRequest(request);
  ASSERT_TRUE(prepared);
  EXPECT_EQ(prepared->verb, "POST");
  EXPECT_EQ(prepared->body, "a=1&b=中");  // the body's bytes as given
  EXPECT_EQ(prepared->timeoutMs, 5000);
  EXPECT_EQ(prepared->deadlineMs, 20000);
  EXPECT_EQ(prepared->proxyName, "http=proxy:3128");
  ASSERT_TRUE(prepared->serverLogin);
  EXPECT_EQ(prepared->serverLogin->user, "u");
  EXPECT_FALSE(prepared->proxyLogin);  // both or nothing
  EXPECT_TRUE(prepared->cookieJar);
  EXPECT_FALSE(prepared->followRedirects);

  // INT_MAX seconds saturate at INT_MAX for timeout and deadline; the https address keeps the
  // proxy bare, and the non-ASCII path is escaped as UTF-8.
  request = {.url = "https://h/文", .proxy = "proxy:3128", .timeoutSeconds = INT_MAX};
  prepared = PrepareTextRequest(request);
  ASSERT_TRUE(prepared);
  EXPECT_EQ(prepared->proxyName, "proxy:3128");
  EXPECT_EQ(prepared->path, "/%E6%96%87");
  EXPECT_EQ(prepared->timeoutMs, INT_MAX);
  EXPECT_EQ(prepared->deadlineMs, INT_MAX);

  // An ftp address gives no request.
  EXPECT_FALSE(PrepareTextRequest({.url = "ftp://h/"}));
}

// With merge on, received cookies come first and sent ones follow, a "deleted" value removes the
// cookie, and a Set-Cookie without "=" is ignored; with merge off only received cookies remain.
TEST(NetTextResponse, CookiesFollowTheMergeRule) {
  struct Case {
    std::string sent, headers;
    bool merge;
    std::string expected;
  } cases[] = {
      {"a=1", "HTTP/1.1 200 OK\r\nSet-Cookie: b=2; path=/\r\n", true, "b=2; a=1"},
      {"a=1", "HTTP/1.1 200 OK\r\nSet-Cookie: a=deleted; path=/\r\n", true, ""},
      {"", "HTTP/1.1 200 OK\r\n", true, ""},
      {"a=1", "HTTP/1.1 200 OK\r\n", true, "a=1"},
      {"a=1", "HTTP/1.1 200 OK\r\nSet-Cookie: b=2\r\n", false, "b=2"},
      {"a=1", "HTTP/1.1 200 OK\r\nSet-Cookie: noequals\r\n", true, "a=1"},
  };
  for (const auto& c : cases) {
    const TextRequest request{.url = "http://h/", .cookies = c.sent, .mergeCookies = c.merge};
    EXPECT_EQ(FinishTextResponse(request, c.headers, "", nullptr).cookies, c.expected)
        << c.sent << " / " << c.headers;
  }
}

// A 404 still yields its body as text and raw bytes, the headers unchanged, and the Location value
// though the status is no redirect.
TEST(NetTextResponse, AnErrorStatusStillReturnsItsBody) {
  const std::string headers =
      "HTTP/1.1 404 Not Found\r\nLocation: /elsewhere\r\nContent-Type: text/html\r\n\r\n";
  const TextResponse response =
      FinishTextResponse({.url = "http://h/"}, headers, "<p>missing</p>", nullptr);
  EXPECT_EQ(response.status, "404 Not Found");
  EXPECT_EQ(response.text, "<p>missing</p>");
  EXPECT_EQ(response.bodyBytes, "<p>missing</p>");
  EXPECT_EQ(response.headers, headers);
  EXPECT_EQ(response.location, "/elsewhere");
}

// The UTF-8 page becomes GB text while bodyBytes keeps the UTF-8 bytes; the gbk page comes through
// as it was. No decoder is passed, so neither conversion needs the platform.
TEST(NetTextResponse, APageDeclaringUtf8ArrivesAsTheSystemsText) {
  const std::string utf8Page = "<meta charset=\"utf-8\"><p>\xE4\xB8\xAD\xE6\x96\x87</p>";
  const std::string gbkPage = "<meta charset=\"gbk\"><p>中文</p>";
  const std::string headers = "HTTP/1.1 200 OK\r\n\r\n";
  const TextResponse fromUtf8 =
      FinishTextResponse({.url = "http://h/"}, headers, utf8Page, nullptr);
  EXPECT_EQ(fromUtf8.text, "<meta charset=\"utf-8\"><p>中文</p>");
  EXPECT_EQ(fromUtf8.bodyBytes, utf8Page);  // the raw bytes stay raw
  EXPECT_EQ(FinishTextResponse({.url = "http://h/"}, headers, gbkPage, nullptr).text, gbkPage);
}

}  // namespace
}  // namespace quillo
