/*
 * Checks that each HttpFailure's text starts with its numeric value and a space and ends with "!",
 * and pins three texts exactly.
 */
#include <gtest/gtest.h>

#include "net/http_failure.h"

namespace quillo {
namespace {

TEST(NetFailureText, StartsWithItsNumber) {
  const HttpFailure failures[] = {
      HttpFailure::kNoPlatformSupport,
      HttpFailure::kBadUrl,
      HttpFailure::kSession,
      HttpFailure::kConnection,
      HttpFailure::kOpenRequest,
      HttpFailure::kTimeouts,
      HttpFailure::kCredentials,
      HttpFailure::kCookieOption,
      HttpFailure::kRedirectOption,
      HttpFailure::kHeaders,
      HttpFailure::kSend,
      HttpFailure::kNoResponse,
      HttpFailure::kRead,
  };
  for (const HttpFailure failure : failures) {
    const GbText text = HttpFailureText(failure);
    // Comparing four bytes with the number plus a space means every value listed must have three
    // digits.
    EXPECT_EQ(text.substr(0, 4), std::to_string(static_cast<int>(failure)) + " ") << text;
    EXPECT_EQ(text.back(), '!') << text;
  }
  EXPECT_EQ(HttpFailureText(HttpFailure::kBadUrl), "701 解析URL地址失败!");
  EXPECT_EQ(HttpFailureText(HttpFailure::kCredentials), "707 设置代理凭证失败!");
  EXPECT_EQ(HttpFailureText(HttpFailure::kRead), "713 读取数据失败!");
}

}  // namespace
}  // namespace quillo
