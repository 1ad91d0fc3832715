// Which web-page entries the shell is given.
#include <gtest/gtest.h>

#include "delivery/web_address.h"

namespace quillo {
namespace {

TEST(WebAddressTest, OnlyHttpHttpsAndWwwAddressesAreWebAddresses) {
  struct Case {
    const char* address;
    bool web;
  };
  const Case cases[] = {
      {"https://example.com/页面?a=1", true},
      {"http://example.com", true},
      {"HTTPS://EXAMPLE.COM", true},
      {"www.example.com", true},
      {"WWW.example.com", true},
      {"https://", false},
      {"www.", false},
      {"", false},
      {" https://example.com", false},
      {"httpx://example.com", false},
      {"C:\\Windows\\System32\\cmd.exe", false},
      {"\\\\server\\share\\run.js", false},
      {"file:///C:/a.bat", false},
      {"javascript:alert(1)", false},
      {"ms-settings:", false},
      {"calc", false},
      {"wwwexample.com", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsWebAddress(c.address), c.web) << c.address;
}

}  // namespace
}  // namespace quillo
