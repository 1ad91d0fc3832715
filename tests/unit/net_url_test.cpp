/*
 * Checks the URL helpers. SplitUrl breaks a URL into a secure flag, a lower-cased host, a port and
 * a path, and UrlHost, UrlPort and UrlPath must agree with it, giving an empty value or nullopt
 * where it refuses. IsLoopbackHost and IsSecureOrLoopback decide whether plain http is acceptable,
 * ResolveUrl reads a link against its page's URL, and EscapeUrlForWire percent-escapes a path
 * before it is sent.
 */
#include <gtest/gtest.h>

#include "net/percent_coding.h"
#include "net/url.h"

namespace quillo {
namespace {

TEST(UrlSplit, TakesSchemeHostPortAndPath) {
  struct Case {
    std::string url;
    bool secure;
    std::string host;
    int port;
    std::string path;
  } cases[] = {
      {"http://host", false, "host", 80, "/"},
      {"http://host/a?b=1", false, "host", 80, "/a?b=1"},
      {"HTTP://HostA:81/p", false, "hosta", 81, "/p"},
      {"https://h/x", true, "h", 443, "/x"},
      {"HTTPS://H:8443", true, "h", 8443, "/"},
      {"h/x", false, "h", 80, "/x"},  // no scheme: http
      {"http://hosta/A?b=C", false, "hosta", 80, "/A?b=C"},
      {"http://h?x=1", false, "h", 80, "/?x=1"},  // a query straight after the host
      {"http://h/p#top", false, "h", 80, "/p"},   // the fragment is never sent
      {"http://h/a/http://x/", false, "h", 80, "/a/http://x/"},
      {"http://user:pw@h:82/", false, "h", 82, "/"},
      {"http://h:/p", false, "h", 80, "/p"},  // an empty port is the default
      {"  http://h/ \r\n", false, "h", 80, "/"},
      {"http://127.0.0.1:8080/f_ht/ajcx/ml.aspx?cz=ml_dq", false, "127.0.0.1", 8080,
       "/f_ht/ajcx/ml.aspx?cz=ml_dq"},
      {"http://h/文件/下载.exe", false, "h", 80, "/文件/下载.exe"},
  };
  for (const auto& c : cases) {
    const std::optional<UrlParts> parts = SplitUrl(c.url);
    ASSERT_TRUE(parts) << c.url;
    EXPECT_EQ(parts->secure, c.secure) << c.url;
    EXPECT_EQ(parts->host, c.host) << c.url;
    EXPECT_EQ(parts->port, c.port) << c.url;
    EXPECT_EQ(parts->path, c.path) << c.url;
  }
}

// Refused are URLs with no host, schemes other than http and https, ports outside 1–65535 or
// holding non-digits, more than one colon, bracketed IPv6 literals, and a digit run too long for
// any integer.
TEST(UrlSplit, RefusesWhatNoConnectionCanBeMadeTo) {
  for (const std::string url :
       {"", "http://", "http:///p", "ftp://h/", "file:///c:/x", "http://h:0/", "http://h:65536/",
        "http://h:8o/", "http://h:1:2/", "http://[::1]:80/", "http://h:99999999999999999999/"}) {
    EXPECT_FALSE(SplitUrl(url)) << url;
  }
}

// The port is appended only when the second argument is true and the URL spells one out; a default
// port stays implicit, and a refused URL gives an empty host.
TEST(UrlHost, KeepsThePortOnlyWhenAskedAndWritten) {
  EXPECT_EQ(UrlHost("HTTP://HostA:81/p"), "hosta");
  EXPECT_EQ(UrlHost("HTTP://HostA:81/p", true), "hosta:81");
  EXPECT_EQ(UrlHost("http://hosta/p", true), "hosta");
  EXPECT_EQ(UrlHost("ftp://hosta/"), "");
}

TEST(UrlPort, IsTheWrittenPortOrTheSchemesDefault) {
  EXPECT_EQ(UrlPort("HTTP://HostA:81/p"), 81);
  EXPECT_EQ(UrlPort("https://h/x"), 443);
  EXPECT_EQ(UrlPort("h/x"), 80);
  EXPECT_EQ(UrlPort("http://h:0/"), std::nullopt);
}

TEST(UrlPath, KeepsTheLetterCaseAndTheQuery) {
  EXPECT_EQ(UrlPath("http://hosta"), "/");
  EXPECT_EQ(UrlPath("http://hosta/A?b=C"), "/A?b=C");
  // A URL that SplitUrl refuses gives an empty path rather than "/".
  EXPECT_EQ(UrlPath("http://h:x/"), "");
}

// Loopback means localhost in any letter case, a dotted quad of four decimal parts in 0–255 whose
// first part is 127, or ::1 with or without brackets. Trailing dots, leading zeros, extra labels
// and short forms are refused.
TEST(UrlLoopback, OnlyThisComputersOwnAddresses) {
  for (const std::string host : {"localhost", "LocalHost", "127.0.0.1", "127.255.0.9", "::1", "[::1]"}) {
    EXPECT_TRUE(IsLoopbackHost(host)) << host;
  }
  for (const std::string host :
       {"", "128.0.0.1", "127.0.0", "127.0.0.1.evil.test", "127.0.0.1.", "0127.0.0.1", "127.0.0.256",
        "localhost.evil.test", "evil.test", "[::2]", "10.0.0.1"}) {
    EXPECT_FALSE(IsLoopbackHost(host)) << host;
  }
}

TEST(UrlSecureHop, HttpsOrPlainHttpToThisComputer) {
  for (const std::string url : {"https://h/x", "HTTPS://H:8443/", "http://127.0.0.1:8080/x",
                                "http://localhost/", "localhost:8080/x"}) {
    EXPECT_TRUE(IsSecureOrLoopback(url)) << url;
  }
  // A URL with no scheme counts as http even when it names port 443, and a bracketed ::1 fails
  // because SplitUrl refuses bracketed hosts.
  for (const std::string url :
       {"http://h/x", "h/x", "h:443/x", "ftp://h/", "", "http://127.0.0.1.h/", "http://[::1]/"}) {
    EXPECT_FALSE(IsSecureOrLoopback(url)) << url;
  }
}

// References that carry a scheme are returned exactly as written. Relative ones take the base's
// scheme, lower-cased host and port. Dot segments are removed without climbing above the root, the
// fragment is dropped, and an empty reference yields the base itself.
TEST(UrlResolve, ReadsAReferenceAgainstItsPage) {
  const std::string base = "https://Host:8443/a/b/page?q=1";
  struct Case {
    std::string reference, expected;
  } cases[] = {
      {"http://other/x", "http://other/x"},
      {"HTTPS://other/x", "HTTPS://other/x"},
      {"other:80/x", "other:80/x"},  // a scheme, as written: no connection is made to it as https
      {"//other/x", "https://other/x"},
      {"/x?y=2", "https://host:8443/x?y=2"},
      {"x", "https://host:8443/a/b/x"},
      {"./x/", "https://host:8443/a/b/x/"},
      {"../x", "https://host:8443/a/x"},
      {"../../../../x", "https://host:8443/x"},
      {"/a/./b/../c", "https://host:8443/a/c"},
      {"..", "https://host:8443/a/"},
      {"x#top", "https://host:8443/a/b/x"},
      {"?z=3", "https://host:8443/a/b/page?z=3"},
      {"", "https://host:8443/a/b/page?q=1"},
      {" 下载/文件.exe\r\n", "https://host:8443/a/b/下载/文件.exe"},
  };
  for (const auto& c : cases) EXPECT_EQ(ResolveUrl(base, c.reference), c.expected) << c.reference;
  // A base that SplitUrl cannot read leaves the reference unchanged.
  EXPECT_EQ(ResolveUrl("ftp://h/", "x"), "x");
}

// Reserved characters and existing %XX escapes pass through untouched. Spaces, quotes, angle
// brackets, backslashes and control bytes are escaped, and non-ASCII characters become their UTF-8
// bytes in %XX form.
TEST(UrlEscapeForWire, EscapesOnlyWhatMayNotStandInAUrl) {
  struct Case {
    std::string url, expected;
  } cases[] = {
      {"/a?b=1&c=%2F#x", "/a?b=1&c=%2F#x"},
      {"/a b\"<>\\^`{|}", "/a%20b%22%3C%3E%5C%5E%60%7B%7C%7D"},
      {"/中", "/%E4%B8%AD"},
      {"/\x01\x7F", "/%01%7F"},
      {"/\x81", "/%EF%BF%BD"},  // a cut-off character: U+FFFD
  };
  for (const auto& c : cases) EXPECT_EQ(EscapeUrlForWire(c.url), c.expected) << c.url;
}

}  // namespace
}  // namespace quillo
