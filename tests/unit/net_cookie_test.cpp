#include <gtest/gtest.h>

#include "net/cookies.h"

namespace quillo {
namespace {

TEST(CookieMerge, ReceivedCookiesWinAndSentOnesFollow) {
  struct Case {
    std::string sent, received, expected;
  } cases[] = {
      {"a=1", "b=2", "b=2; a=1"},
      {"a=1", "a=deleted", ""},
      {"a=1", "", "a=1"},
      {"", "b=2", "b=2"},
      {"", "", ""},
      {"a=1; b=2", "a=3", "a=3; b=2"},
      {"a=1", "b=2; b=2", "b=2; a=1"},          // repeats are dropped
      {"a=1;;b=2;", "c=3", "c=3; a=1; b=2"},    // so are empty items
      {"a = 1 ; b\xA1\xA1=2", "", "a=1; b=2"},  // half- and full-width spaces go
      {"flag; a=1", "flag", "flag; a=1"},       // an item without "=" is named by itself
      {"a=1", "b=deleted; c=3", "c=3; a=1"},
      {"x=a=deleted", "", ""},
      // 啊“ holds the bytes of a full-width space across its two characters.
      {"a=\xB0\xA1\xA1\xB0", "", "a=\xB0\xA1\xA1\xB0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MergeCookies(c.sent, c.received), c.expected) << c.sent << " / " << c.received;
  }
}

TEST(CookieHeaders, TakeNameAndValueOfEachSetCookie) {
  struct Case {
    std::string headers, expected;
  } cases[] = {
      {"HTTP/1.1 200 OK\r\nSet-Cookie: b=2; path=/\r\n\r\n", "b=2"},
      {"HTTP/1.1 200 OK\r\nSet-Cookie: a=1\r\nX: y\r\nset-cookie:  c=3 ; HttpOnly\r\n", "a=1; c=3"},
      {"HTTP/1.1 200 OK\r\nSet-Cookie: flag\r\nSet-Cookie: =v\r\nSet-Cookie: \r\n", ""},
      {"HTTP/1.1 200 OK\r\nSet-Cookie: flag; a=1\r\n", ""},  // the attribute is no cookie
      {"HTTP/1.1 200 OK\nSet-Cookie: a=1\n", "a=1"},
      {"HTTP/1.1 200 OK Set-Cookie: a=1", ""},  // one line: the status line
      {"HTTP/1.1 200 OK\r\nX-Set-Cookie: a=1\r\n", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(CookiesFromHeaders(c.headers), c.expected) << c.headers;
}

}  // namespace
}  // namespace quillo
