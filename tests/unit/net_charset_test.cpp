/*
 * Tests how a response's character set is found and how its body becomes the system's GB text.
 * DeclaredCharset reads the header, then a meta tag; CodePageOfCharset maps the name to a code
 * page; DecodeResponseText decodes UTF-8, UTF-16 and GB text itself and hands other code pages to
 * the CodePageDecoder it is given, returning the bytes as they came when that fails.
 */
#include <gtest/gtest.h>

#include <vector>

#include "net/charset.h"

namespace quillo {
namespace {

// A status line and no headers, so only the body can declare a charset.
const std::string kOk = "HTTP/1.1 200 OK\r\n\r\n";

// Header names and parameters match in any case and quotes are dropped. A meta tag counts with a
// space or tab, not a line break, between "meta" and "charset"; after "charset=" one non-name
// character or one double-byte character may be skipped, so "charset=  x" gives nothing and a
// later charset= on the line is tried. With 1000 spaces the 20-byte tag ends at 1020 and is read;
// with 1020 the name starts at 1034, past the first 1024 bytes.
TEST(CharsetDeclared, ComesFromTheContentTypeHeaderThenAMetaTag) {
  struct Case {
    std::string headers, body, expected;
  } cases[] = {
      {"HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=UTF-8\r\n", "", "UTF-8"},
      {"HTTP/1.1 200 OK\r\ncontent-type: text/html;Charset=\"big5\"; x=y\r\n", "", "big5"},
      {"HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\n", "<meta charset=gbk>",
       "utf-8"},  // the header wins
      {"HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n", "<meta charset=gbk>", "gbk"},
      {kOk, "<head><META http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">",
       "utf-8"},
      {kOk, "<meta charset=\"euc-jp\">", "euc-jp"},
      {kOk, "<meta charset='shift_jis'>", "shift_jis"},
      {kOk, "<meta\tCHARSET=koi8-r>", "koi8-r"},
      {kOk, "<metacharset=utf-8>", ""},    // something must stand between
      {kOk, "<meta\ncharset=utf-8>", ""},  // on the tag's own line
      {kOk, "<meta name=a>\n<meta charset=utf-8>", "utf-8"},
      {kOk, "<meta name=a> charset=  x <p>charset=big5", "big5"},  // the first with a name
      {kOk, "<meta charset=-utf8>", "utf8"},  // one non-name character may lead
      {kOk, "<meta charset=-->", "-"},
      {kOk, "<meta charset=\xD6\xD0utf-8>", "utf-8"},  // a whole character leads
      {kOk, "<meta charset=>", ""},
      {kOk, std::string(1020, ' ') + "<meta charset=utf-8>", ""},  // beyond the first 1024 bytes
      {kOk, std::string(1000, ' ') + "<meta charset=utf-8>", "utf-8"},
      {kOk, std::string("<p>\0<meta charset=utf-8>", 24), ""},  // the text ends at a zero byte
      {kOk, "no declaration", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DeclaredCharset(c.headers, c.body), c.expected) << c.headers << c.body;
  }
}

// Names are matched whole after trimming spaces and ignoring case, so "utf-8x", unknown and empty
// names give no code page; gbk, GB2312 and gb18030 share one code page.
TEST(CharsetCodePage, KnowsTheCommonNamesInAnyCase) {
  const std::pair<std::string, std::optional<int>> cases[] = {
      {"utf-8", 65001},       {"UTF8", 65001},
      {"gbk", 54936},         {"GB2312", 54936},
      {"gb18030", 54936},     {"big5", 950},
      {"Shift_JIS", 932},     {"euc-kr", 949},
      {"windows-1251", 1251}, {"ISO-8859-1", 1252},
      {"koi8-r", 20866},      {" utf-16le ", 1200},
      {"utf-16be", 1201},     {"x-unknown", std::nullopt},
      {"", std::nullopt},     {"utf-8x", std::nullopt},
  };
  for (const auto& [name, codePage] : cases) EXPECT_EQ(CodePageOfCharset(name), codePage) << name;
}

// One call to the injected decoder, recorded so the test can see which code page and bytes reached
// the platform.
struct DecoderCall {
  int codePage;
  std::string bytes;
};

TEST(CharsetDecode, ReadsUtf8AndGbHereAndAsksThePlatformForTheRest) {
  std::vector<DecoderCall> calls;
  // The fake decodes only code page 950 and refuses the rest.
  const CodePageDecoder fake = [&](int codePage, std::string_view bytes) -> std::optional<GbText> {
    calls.push_back({codePage, std::string(bytes)});
    if (codePage == 950) return GbText("decoded");
    return std::nullopt;
  };
  struct Case {
    std::string headers, body, expected;
  } cases[] = {
      {kOk, "<meta charset=utf-8>\xE4\xB8\xAD", "<meta charset=utf-8>中"},
      {"HTTP/1.1 200 OK\r\nContent-Type: text/plain; charset=utf-8\r\n", "\xF0\x9F\x98\x80",
       "\x94\x39\xFC\x36"},
      {kOk, "\xEF\xBB\xBFno declaration \xE4\xB8\xAD", "no declaration 中"},  // a byte-order mark
      {kOk, "<meta charset=gbk>中", "<meta charset=gbk>中"},
      {kOk, "<meta charset=GB2312>中", "<meta charset=GB2312>中"},
      {kOk, "<meta charset=x-unknown>\xE4", "<meta charset=x-unknown>\xE4"},  // as it came
      {kOk, "plain \xD6\xD0", "plain \xD6\xD0"},
      {kOk, std::string("a\0b", 3), "a"},
      {"HTTP/1.1 200 OK\r\nContent-Type: text/plain; charset=utf-16le\r\n",
       std::string("\xFF\xFE"
                   "a\0-\0\x2D\x4E",
                   8),
       "a-中"},
      {"HTTP/1.1 200 OK\r\nContent-Type: text/plain; charset=utf-16be\r\n",
       std::string("\0a\x4E\x2D\x01", 5), "a中"},
  };
  // These bodies need no decoder: UTF-8 by declaration or by a leading byte-order mark, which is
  // dropped; gbk and GB2312 as they are; unknown charsets and undeclared text unchanged; UTF-16
  // either way round, its byte-order mark dropped and, in the 5-byte big-endian body, the odd last
  // byte dropped.
  for (const auto& c : cases) {
    EXPECT_EQ(DecodeResponseText(c.headers, c.body, fake), c.expected) << c.body;
  }
  EXPECT_TRUE(calls.empty());  // none of these needs the platform

  const std::string big5Headers = "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=big5\r\n";
  // The raw body goes to the decoder once with the code page of the declared big5.
  EXPECT_EQ(DecodeResponseText(big5Headers, "\xA4\xA4", fake), "decoded");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].codePage, 950);
  EXPECT_EQ(calls[0].bytes, "\xA4\xA4");

  // A code page the platform cannot decode, or no platform decoder at all: as it came.
  EXPECT_EQ(DecodeResponseText(kOk, "<meta charset=euc-jp>\xA4", fake),
            "<meta charset=euc-jp>\xA4");
  // With no decoder at all the body comes back unchanged.
  EXPECT_EQ(DecodeResponseText(big5Headers, "\xA4\xA4", nullptr), "\xA4\xA4");
}

}  // namespace
}  // namespace quillo
