/*
 * Tests the header-text helpers: splitting into lines, name and value around a colon, the status
 * line, and lookup by name.
 */
#include <gtest/gtest.h>

#include "net/http_headers.h"

namespace quillo {
namespace {

// CRLF, LF or a lone CR each end a line; empty and whitespace-only lines are dropped.
TEST(NetHeaderLines, SplitAtAnyLineEndAndDropBlankLines) {
  EXPECT_EQ(HeaderLines("A: 1\r\nB: 2\nC: 3\r\n\r\n"),
            (std::vector<GbText>{"A: 1", "B: 2", "C: 3"}));
  EXPECT_EQ(HeaderLines("A: 1\rB: 2\r\r\nC: 3"), (std::vector<GbText>{"A: 1", "B: 2", "C: 3"}));
  EXPECT_EQ(HeaderLines("no line end at all"), (std::vector<GbText>{"no line end at all"}));
  EXPECT_EQ(HeaderLines("\r\n \r\n"), (std::vector<GbText>{}));
}

// Both sides are trimmed and the value keeps every later colon. HasHeader compares names in any
// case and does not match text inside a value.
TEST(NetHeaderLines, NameAndValueAroundTheFirstColon) {
  EXPECT_EQ(HeaderName(" Location :  http://h/a:b "), "Location");
  EXPECT_EQ(HeaderValue(" Location :  http://h/a:b "), "http://h/a:b");
  EXPECT_EQ(HeaderName("no colon"), "");
  EXPECT_EQ(HeaderValue("no colon"), "");
  EXPECT_TRUE(HasHeader({"x: 1", "content-TYPE: a"}, "Content-Type"));
  EXPECT_FALSE(HasHeader({"X-Note: Content-Type: a"}, "Content-Type"));
}

// The status follows the version on the first line; text without a version gives an empty status
// and code 0.
TEST(NetResponseStatus, IsTheStatusLineAfterTheVersion) {
  struct Case {
    std::string headers, status;
    int code;
  } cases[] = {
      {"HTTP/1.1 200 OK\r\nA: 1\r\n\r\n", "200 OK", 200},
      {"HTTP/1.1 404 Not Found\r\n", "404 Not Found", 404},
      {"HTTP/2 301\r\n", "301", 301},
      {"HTTP/1.0 500 Internal Server Error", "500 Internal Server Error", 500},
      {"garbage", "", 0},
      {"", "", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ResponseStatus(c.headers), c.status) << c.headers;
    EXPECT_EQ(StatusCode(ResponseStatus(c.headers)), c.code) << c.headers;
  }
}

// RedirectLocation takes the last Location line by case-insensitive name, and Content-Location
// does not count; FindHeader returns the first match, and nullopt rather than an empty string when
// absent.
TEST(NetRedirectLocation, IsTheLastLocationLine) {
  EXPECT_EQ(RedirectLocation("HTTP/1.1 302 Found\r\nlocation: /a\r\nLOCATION:/b?c=d\r\n"),
            "/b?c=d");
  EXPECT_EQ(RedirectLocation("HTTP/1.1 200 OK\r\nContent-Location: /x\r\n"), "");
  EXPECT_EQ(FindHeader("HTTP/1.1 200 OK\r\nA: 1\r\na: 2\r\n", "A"), "1");
  EXPECT_EQ(FindHeader("HTTP/1.1 200 OK\r\n", "A"), std::nullopt);
}

}  // namespace
}  // namespace quillo
