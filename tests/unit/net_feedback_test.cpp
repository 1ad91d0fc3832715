/*
 * Tests the feedback form: FeedbackUrl builds the request from the message and contact,
 * RefuseFeedback judges both against that URL, FeedbackRefusalText gives the text shown for each
 * refusal, and FeedbackArrived reads a status line. The URL is built first and handed to
 * RefuseFeedback, so its length check sees exactly what would be sent.
 */
#include <gtest/gtest.h>

#include "net/feedback_form.h"
#include "net/percent_coding.h"

namespace quillo {
namespace {

// `count` copies of `text`.
std::string Repeated(std::string_view text, std::size_t count) {
  std::string repeated;
  for (std::size_t i = 0; i < count; ++i) repeated += text;
  return repeated;
}

// Whitespace alone is an empty message. The message is judged first, then the URL against
// kBoardQueryLimit, then the contact, which needs six bytes: "张三丰" has six in GB text, "张三" four.
// With 152 bytes besides the message, limit − 152 letters fit and one more does not; a Chinese
// character becomes three escaped UTF-8 bytes, nine in all, so 210 fit and 211 do not.
TEST(NetFeedbackRefusal, NeedsAMessageThatFitsTheBoardAndAContactLongerThanFiveBytes) {
  // The query around the message takes 152 bytes with this category and contact, the message
  // nine a Chinese character and one an ASCII letter.
  const std::string category = "添加吸附";
  struct Case {
    std::string message, contact;
    FeedbackRefusal expected;
  } cases[] = {
      {"hello", "12345", FeedbackRefusal::kShortContact},
      {"hello", "123456", FeedbackRefusal::kNone},
      {"hello", "张三丰", FeedbackRefusal::kNone},  // 6 bytes
      {"hello", "张三", FeedbackRefusal::kShortContact},
      {"", "", FeedbackRefusal::kEmptyMessage},  // the message is judged first
      {"", "qq123456", FeedbackRefusal::kEmptyMessage},
      {" \r\n\t", "qq123456", FeedbackRefusal::kEmptyMessage},
      {Repeated("a", kBoardQueryLimit - 152), "qq123456", FeedbackRefusal::kNone},
      {Repeated("a", kBoardQueryLimit - 151), "qq123456", FeedbackRefusal::kTooLong},
      {Repeated("好", 210), "qq123456", FeedbackRefusal::kNone},
      {Repeated("好", 211), "qq123456", FeedbackRefusal::kTooLong},
      {Repeated("好", 212), "12345", FeedbackRefusal::kTooLong},  // before the contact
  };
  for (const auto& c : cases) {
    const std::string url = FeedbackUrl("https://host", "vantor88", category, c.message, c.contact);
    EXPECT_EQ(RefuseFeedback(c.message, c.contact, url), c.expected)
        << c.message.size() << " bytes / " << c.contact;
  }
  EXPECT_EQ(FeedbackRefusalText(FeedbackRefusal::kEmptyMessage), "说明内容不可为空");
  EXPECT_EQ(FeedbackRefusalText(FeedbackRefusal::kTooLong), "反馈内容太长，请精简后再提交");
  EXPECT_EQ(FeedbackRefusalText(FeedbackRefusal::kShortContact), "请重新输入联系方式");
  EXPECT_EQ(FeedbackRefusalText(FeedbackRefusal::kNone), "");
}

// The value of `key` in the query of `url`, decoded.
std::string QueryValue(const std::string& url, const std::string& key) {
  // Searching for "&key=" matches a key only after a separator; a "&" inside a value cannot cut it
  // short because FeedbackUrl escapes it.
  const std::size_t start = url.find("&" + key + "=");
  if (start == std::string::npos) return "<missing>";
  // Skips the "&" and "=" around the key.
  const std::size_t valueStart = start + key.size() + 2;
  const std::size_t end = url.find('&', valueStart);
  // When no "&" follows, end is npos and substr takes the rest of the URL.
  return PercentDecode(url.substr(valueStart, end - valueStart), true);
}

TEST(NetFeedbackUrl, CarriesTheThreeValuesIntact) {
  // The base ends with a slash yet the path follows a single one; the message holds "&", "=", "#",
  // "%", a space and line breaks to show each is escaped and comes back intact.
  const std::string url = FeedbackUrl("http://127.0.0.1:8080/", "vantor88", "添加吸附",
                                      "a&b=c #1 100%\r\n第二行", "qq123456");
  EXPECT_EQ(url.rfind("http://127.0.0.1:8080/f_ht/ajcx/lyd.aspx?cz=lytj&pdgk=1&pdgly=0&pdzd=0&tou=2"
                      "&yzm=undefined&_dlmc=vantor88&sm=",
                      0),
            0u);
  EXPECT_EQ(url.find_first_of(" #\r\n"), std::string::npos);
  EXPECT_EQ(QueryValue(url, "sm"), "添加吸附");
  // The message field carries the message, a line break, a fixed label and the contact.
  EXPECT_EQ(QueryValue(url, "nr"), "a&b=c #1 100%\r\n第二行\r\n联系我:qq123456");
  EXPECT_EQ(QueryValue(url, "_dlmc"), "vantor88");
}

// A 2xx status counts; an empty status or a 7xx failure text does not, though it starts with three
// digits.
TEST(NetFeedbackArrived, OnlyFor2xx) {
  const std::pair<std::string, bool> cases[] = {
      {"200 OK", true},
      {"204 No Content", true},
      {"302 Found", false},
      {"404 Not Found", false},
      {"500 Internal Server Error", false},
      {"", false},
      {"712 服务器未响应!", false},
  };
  for (const auto& [status, arrived] : cases) EXPECT_EQ(FeedbackArrived(status), arrived) << status;
}

}  // namespace
}  // namespace quillo
