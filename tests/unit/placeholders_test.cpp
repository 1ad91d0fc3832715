/*
 * Checks FillPlaceholders, which replaces {name} placeholders in GB text with values from a
 * PlaceholderLookup. When a value is missing it falls back to the text after the first '|'; it
 * writes doubled braces as single ones and leaves anything else in braces as written. It reads the
 * text character by character, so a brace or bar that is the second byte of a double-byte
 * character is no delimiter. Values are cut so the filled reply stays within kFilledReplyBytes,
 * and DateValue, TimeValue and WeekdayValue format a LocalDateTime.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "phrases/placeholders.h"

namespace quillo {
namespace {

const GbText kSmile = Utf8ToGb("\xF0\x9F\x98\x8A");  // four GB18030 bytes

// The values of a chat with 张三 on Sunday 13 December 2026 at 14:05, the user having copied
// an order number; `known` false: none has a value.
PlaceholderLookup Values(bool known, std::vector<Placeholder>* asked = nullptr) {
  // Each call is recorded in order before the known check, so tests can see which placeholders
  // were asked for even when none has a value.
  return [known, asked](Placeholder placeholder) -> std::optional<GbText> {
    if (asked != nullptr) asked->push_back(placeholder);
    if (!known) return std::nullopt;
    switch (placeholder) {
      case Placeholder::kContact: return GbText("张三");
      case Placeholder::kDate: return GbText("2026-12-13");
      case Placeholder::kTime: return GbText("14:05");
      case Placeholder::kWeekday: return GbText("星期日");
      case Placeholder::kClipboard: return GbText("订单123");
    }
    // Reached only for a Placeholder value that none of the cases names.
    return std::nullopt;
  };
}

// In the nested cases the inner placeholder is filled first, and the outer braces, whose content
// then names no placeholder, stay as written: "{对{对方}}" with no values becomes "{对}".
TEST(FillPlaceholdersTest, FillsEachPlaceholderFallsBackAndLeavesOtherBracesAsWritten) {
  struct Case {
    const char* name;
    GbText text;
    bool known;
    GbText filled;
  };
  // "\x81{" is one double-byte character whose second byte is "{"; "\x81|" likewise.
  const Case cases[] = {
      {"contact", "{对方}您好", true, "张三您好"},
      {"date", "今天是{日期}", true, "今天是2026-12-13"},
      {"time", "{时间}", true, "14:05"},
      {"weekday", "{星期}", true, "星期日"},
      {"clipboard", "单号：{剪贴板}", true, "单号：订单123"},
      {"all at once", "{对方}{日期}{时间}{星期}{剪贴板}", true, "张三2026-12-1314:05星期日订单123"},
      {"fallback unused", "{对方|亲}您好", true, "张三您好"},
      {"fallback used", "{对方|亲}您好", false, "亲您好"},
      {"no value, no fallback", "{对方}您好", false, "您好"},
      {"empty fallback", "{对方|}您好", false, "您好"},
      {"fallback keeps later bars", "{对方|亲|宝}", false, "亲|宝"},
      {"literal braces", "{{对方}}", true, "{对方}"},
      {"doubled braces alone", "{{}}", true, "{}"},
      {"unknown name", "{名字}与{名字|亲}", true, "{名字}与{名字|亲}"},
      {"name with spaces", "{ 对方 }", true, "{ 对方 }"},
      {"empty braces", "{}", true, "{}"},
      {"unclosed", "您好{对方", true, "您好{对方"},
      {"lone closing", "您好}对方", true, "您好}对方"},
      {"nested: the inner one is filled", "{对方|{日期}}", true, "{对方|2026-12-13}"},
      {"closed after nesting", "{对{对方}}", false, "{对}"},
      {"emoji around", kSmile + "{对方}" + kSmile, true, kSmile + "张三" + kSmile},
      {"emoji fallback", "{对方|" + kSmile + "}", false, kSmile},
      {"brace as a second byte is no brace", "\x81{对方}", true, "\x81{对方}"},
      {"bar as a second byte is no bar", "{对方\x81|亲}", false, "{对方\x81|亲}"},
      {"empty text", "", true, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FillPlaceholders(c.text, Values(c.known)), c.filled) << c.name;
  }
}

// Doubled braces are literal text and never reach the lookup, and lookups follow the order in
// which the placeholders appear.
TEST(FillPlaceholdersTest, AsksOnlyForThePlaceholdersTheTextHolds) {
  std::vector<Placeholder> asked;
  FillPlaceholders("您好，没有占位符{{对方}}", Values(true, &asked));
  EXPECT_TRUE(asked.empty());
  FillPlaceholders("{剪贴板}{对方|亲}", Values(true, &asked));
  EXPECT_EQ(asked, (std::vector<Placeholder>{Placeholder::kClipboard, Placeholder::kContact}));
}

// A value's room is kFilledReplyBytes minus the written text around it. In "ab{剪贴板}cd" that text
// is 4 bytes, so the value keeps kFilledReplyBytes - 4. With two placeholders, the second's own 8
// written bytes are held back for it, so the first value gets kFilledReplyBytes - 8. Written text
// is never cut, so a value with no room left vanishes.
TEST(FillPlaceholdersTest, ValuesAreCutSoTheReplyStaysWithinItsBytesButTheWrittenTextIsNot) {
  const GbText wide(kFilledReplyBytes, 'x');
  const GbText chinese = [] {
    GbText text;
    while (text.size() < kFilledReplyBytes + 10) text += "中";
    return text;
  }();
  auto clipboard = [](GbText value) -> PlaceholderLookup {
    return [value](Placeholder) { return std::optional<GbText>(value); };
  };
  struct Case {
    const char* name;
    GbText text;
    GbText value;
    GbText filled;
  };
  const Case cases[] = {
      {"value fits", "ab{剪贴板}cd", "xyz", "abxyzcd"},
      {"value cut before the written end", "ab{剪贴板}cd", wide, GbText("ab") + wide.substr(0, kFilledReplyBytes - 4) + "cd"},
      // An odd room never splits a double-byte character.
      {"cut on a character boundary", "a{剪贴板}", chinese, GbText("a") + chinese.substr(0, kFilledReplyBytes - 2)},
      {"the first value leaves the second its written bytes", "{剪贴板}{剪贴板}", wide, wide.substr(0, kFilledReplyBytes - 8) + wide.substr(0, 8)},
      {"written text longer than a reply", wide + "{剪贴板}" + wide, "xyz", wide + wide},
  };
  for (const Case& c : cases) {
    const GbText filled = FillPlaceholders(c.text, clipboard(c.value));
    EXPECT_EQ(filled, c.filled) << c.name;
  }
}

// Dates are zero-padded year-month-day, and times are hours and minutes with the seconds dropped.
// The weekday follows the calendar, including across a leap day.
TEST(PlaceholderValuesTest, DateTimeAndWeekdayOfTheClock) {
  struct Case {
    LocalDateTime now;
    const char* date;
    const char* time;
    const char* weekday;
  };
  const Case cases[] = {
      {{2026, 12, 13, 14, 5, 9}, "2026-12-13", "14:05", "星期日"},
      {{2026, 12, 14, 0, 0, 0}, "2026-12-14", "00:00", "星期一"},
      {{2024, 2, 29, 23, 59, 59}, "2024-02-29", "23:59", "星期四"},
      {{2000, 1, 1, 9, 30, 0}, "2000-01-01", "09:30", "星期六"},
      {{2026, 3, 1, 12, 0, 0}, "2026-03-01", "12:00", "星期日"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DateValue(c.now), c.date);
    EXPECT_EQ(TimeValue(c.now), c.time);
    EXPECT_EQ(WeekdayValue(c.now), c.weekday) << c.date;
  }
}

}  // namespace
}  // namespace quillo
