/*
 * Checks the text and byte HTTP clients against one served host on the headless desktop's network.
 * SetUp routes paths to a redirect, an error page, a page in a declared code page, a page that
 * sets cookies and a plain body, and records every request in `seen`. Each test calls a client
 * through `desktop.network` and compares status strings, decoded text, merged cookies or raw
 * bytes.
 */
#include <gtest/gtest.h>

#include "../support/temp_folder.h"
#include "headless/headless_desktop.h"
#include "net/http_client.h"

namespace quillo {
namespace {

class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    system.web.Serve("site.test:80", [this](const WebRequest& request) {
      seen.push_back(request);
      // The Location is relative, so following it means resolving it against the requested URL.
      if (request.path == "/moved") return WebResponse{.status = 302, .reason = "Found", .headers = "Location: /here\r\n"};
      if (request.path == "/missing") return WebResponse{.status = 404, .reason = "Not Found", .body = "nothing here"};
      if (request.path == "/latin") {
        return WebResponse{.headers = "Content-Type: text/html; charset=windows-1252\r\n", .body = "caf\xE9"};
      }
      if (request.path == "/cookies") {
        // The second Set-Cookie has no '=' and must add nothing to the returned cookies.
        return WebResponse{.headers = "Set-Cookie: b=2; path=/\r\nSet-Cookie: noequals\r\n"};
      }
      return WebResponse{.body = "here"};
    });
  }
  TextResponse Text(TextRequest request) { return HttpTextRequest(desktop.network, request); }

  testing::TempFolder temp;
  HeadlessSystem system{temp.Path()};
  HeadlessDesktop desktop{system};
  std::vector<WebRequest> seen;
};

TEST_F(HttpClientTest, FailuresAreNumberedTextsWithNothingElse) {
  struct Case {
    const char* url;
    const char* status;
  };
  // An unsupported scheme fails at parsing with 701, and an unserved host fails at sending with
  // 711. In neither case are the request's own cookies echoed back.
  for (const Case c : {Case{"ftp://site.test/", "701 解析URL地址失败!"},
                       Case{"http://nobody.test/", "711 发送请求失败!"}}) {
    SCOPED_TRACE(c.url);
    const TextResponse response = Text({.url = c.url, .cookies = "a=1"});
    EXPECT_EQ(response.status, c.status);
    EXPECT_EQ(response.text, "");
    EXPECT_EQ(response.cookies, "");
  }
}

TEST_F(HttpClientTest, ErrorStatusIsNoFailureAndKeepsTheBody) {
  const TextResponse response = Text({.url = "http://site.test/missing"});
  // The status is the code and the reason joined by a space, and the body is returned as for any
  // other answer.
  EXPECT_EQ(response.status, "404 Not Found");
  EXPECT_EQ(response.text, "nothing here");
}

TEST_F(HttpClientTest, RedirectsAreFollowedUnlessAskedNot) {
  // The client followed the 302 to "/here" and returned that body.
  EXPECT_EQ(Text({.url = "http://site.test/moved"}).text, "here");
  const TextResponse kept = Text({.url = "http://site.test/moved", .noRedirect = true});
  EXPECT_EQ(kept.status, "302 Found");
  EXPECT_EQ(kept.location, "/here");
}

TEST_F(HttpClientTest, DeclaredCodePageIsDecodedByTheDesktop) {
  EXPECT_EQ(Text({.url = "http://site.test/latin"}).text, "caf\xA8\xA6");  // é in GBK
}

TEST_F(HttpClientTest, CookiesAreMergedAndASetCookieWithoutValueSetsNothing) {
  // The received cookie comes first, then those sent, and the text and byte clients merge the same
  // way.
  EXPECT_EQ(Text({.url = "http://site.test/cookies", .cookies = "a=1"}).cookies, "b=2; a=1");
  BytesRequest bytes{.url = "http://site.test/cookies", .cookies = GbText("a=1")};
  EXPECT_EQ(HttpBytesRequest(desktop.network, bytes).cookies, "b=2; a=1");
}

TEST_F(HttpClientTest, BytesRequestSendsItsHeadersAndIsCompleteOnlyWhenEverythingArrived) {
  BytesRequest request{.url = "http://site.test/"};
  const BytesResponse whole = HttpBytesRequest(desktop.network, request);
  EXPECT_TRUE(whole.complete);
  EXPECT_EQ(whole.bytes, "here");
  // The Referer is the requested URL itself, and no CRLF follows the last header.
  EXPECT_EQ(seen.back().headers, "Accept: */*\r\nReferer: http://site.test/\r\nAccept-Language: zh-cn");
  // A cap below the four-byte body keeps the first two bytes and marks the result incomplete.
  request.maxBodyBytes = 2;
  const BytesResponse bounded = HttpBytesRequest(desktop.network, request);
  EXPECT_FALSE(bounded.complete);
  EXPECT_EQ(bounded.bytes, "he");
  // An unreachable host also yields an incomplete result.
  EXPECT_FALSE(HttpBytesRequest(desktop.network, {.url = "http://nobody.test/"}).complete);
}

}  // namespace
}  // namespace quillo
