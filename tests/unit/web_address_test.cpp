// Which addresses the shell is given, and the text it is given for them.
#include <gtest/gtest.h>

#include "core/text/web_address.h"

namespace quillo {
namespace {

TEST(WebAddressTest, TheShellIsGivenTheAddressRebuiltFromItsParts) {
  struct Case {
    // A string_view rather than a const char*, so that the last case keeps all 18 of its bytes,
    // including the embedded NUL, instead of being cut at it.
    std::string_view address;
    const char* rebuilt;  // nullptr: refused
  };
  // The accepted cases also expect non-ASCII path text, user info, port, query and fragment to
  // pass through unchanged. A prefix that only resembles an accepted one, such as "wwwexample.com"
  // or "httpx:", is refused.
  const Case cases[] = {
      {"https://example.com/页面?a=1#b", "https://example.com/页面?a=1#b"},
      {"http://example.com", "http://example.com"},
      {"HTTPS://EXAMPLE.COM", "https://EXAMPLE.COM"},
      {"http://user@example.com:8080/a", "http://user@example.com:8080/a"},
      {"www.example.com", "http://www.example.com"},
      {"WWW.example.com/a%20b", "http://WWW.example.com/a%20b"},
      {"mailto:kefu@example.com?subject=hi", "mailto:kefu@example.com?subject=hi"},
      {"TENCENT://message/?uin=12345", "tencent://message/?uin=12345"},
      {"weixin://", "weixin://"},
      {"dingtalk://dingtalkclient/page/link?url=x", "dingtalk://dingtalkclient/page/link?url=x"},
      {"aliim:sendmsg?uid=1", "aliim:sendmsg?uid=1"},
      // Paths, programs and other schemes.
      {"www.\\..\\notepad.exe", nullptr},
      {"www.x.com\\..\\..\\tool.exe", nullptr},
      {"https://x.com\\..\\run.bat", nullptr},
      {"C:\\Windows\\System32\\cmd.exe", nullptr},
      {"\\\\server\\share\\run.js", nullptr},
      {"file:///C:/a.bat", nullptr},
      {"javascript:alert(1)", nullptr},
      {"ms-settings:", nullptr},
      {"calc", nullptr},
      {"wwwexample.com", nullptr},
      {"httpx://example.com", nullptr},
      {"mailtox:a@b.c", nullptr},
      // Nothing after the scheme, or no host.
      {"", nullptr},
      {"https://", nullptr},
      {"http:///etc", nullptr},
      {"https://user@/a", nullptr},
      {"https://:80/a", nullptr},
      {"www.", nullptr},
      {"www./a", nullptr},
      {"mailto:", nullptr},
      // What would end the program's name or start its arguments, or cut the text.
      {" https://example.com", nullptr},
      {"https://example.com/a b", nullptr},
      {"https://example.com/\"x", nullptr},
      {"https://example.com/'x", nullptr},
      {"https://example.com/`x", nullptr},
      {"https://example.com/\tx", nullptr},
      {"https://example.com/\r\ncalc", nullptr},
      {"https://example.com/\x7F", nullptr},
      {std::string_view("https://a.cn/\0calc", 18), nullptr},
  };
  for (const Case& c : cases) {
    // An empty optional means the address is refused; otherwise it holds the text that would be
    // handed over.
    const std::optional<std::string> rebuilt = SafeWebAddress(c.address);
    if (c.rebuilt == nullptr) {
      // The address is streamed into the failure message so that the offending case can be
      // identified.
      EXPECT_FALSE(rebuilt) << c.address;
      continue;
    }
    // ASSERT rather than EXPECT, because the next line dereferences the result and would be
    // invalid on an empty optional.
    ASSERT_TRUE(rebuilt) << c.address;
    EXPECT_EQ(*rebuilt, c.rebuilt);
    // Rebuilding must be stable: the rebuilt text, passed through SafeWebAddress again, must yield
    // itself. Comparing the two optionals fails both when the second pass refuses and when it
    // changes the text.
    EXPECT_EQ(SafeWebAddress(*rebuilt), rebuilt) << "re-parsed: " << *rebuilt;
  }
}

}  // namespace
}  // namespace quillo
