/*
 * Fills brace placeholders in reply text. A fixed table maps each name written between the braces
 * to its Placeholder. FillPlaceholders walks the text one whole character at a time, so no byte
 * inside a multi-byte character is taken for a brace or a bar. It copies plain characters and
 * doubled braces, and asks the lookup once for each recognised "{name}" or "{name|fallback}",
 * appending the value or else the fallback. The date, time and weekday formatters turn one
 * LocalDateTime into the texts those placeholders receive.
 */
#include "phrases/placeholders.h"

#include <algorithm>
#include <cstdio>

namespace quillo {
namespace {

struct NamedPlaceholder {
  std::string_view name;
  Placeholder placeholder;
};

constexpr NamedPlaceholder kPlaceholders[] = {
    {"对方", Placeholder::kContact}, {"日期", Placeholder::kDate},        {"时间", Placeholder::kTime},
    {"星期", Placeholder::kWeekday}, {"剪贴板", Placeholder::kClipboard},
};

// The name must match byte for byte, so a blank inside the braces leaves it unknown and the braces
// stay as written.
std::optional<Placeholder> PlaceholderNamed(std::string_view name) {
  for (const NamedPlaceholder& known : kPlaceholders) {
    if (known.name == name) return known.placeholder;
  }
  return std::nullopt;
}

// The byte position of the first whole character `ascii` in `text` at or after `from`, or npos.
std::size_t FindChar(std::string_view text, char ascii, std::size_t from) {
  for (std::size_t at = from; at < text.size(); at += CharLengthAt(text, at)) {
    if (text[at] == ascii) return at;
  }
  return std::string_view::npos;
}

// 0 = Sunday; the Gregorian calendar's weekday by Sakamoto's method.
int DayOfWeek(int year, int month, int day) {
  // Indexed by month - 1 through (month + 11) % 12. January and February are counted in the year
  // before, which these offsets assume.
  static constexpr int kMonthOffsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  if (month < 3) year -= 1;
  // Example: 2026-12-13 gives 2026 + 506 - 20 + 5 + 4 + 13 = 2534, and 2534 % 7 = 0, a Sunday.
  const int weekday =
      (year + year / 4 - year / 100 + year / 400 + kMonthOffsets[(month + 11) % 12] + day) % 7;
  return weekday < 0 ? weekday + 7 : weekday;
}

}  // namespace

std::vector<std::string_view> PlaceholderNames() {
  std::vector<std::string_view> names;
  for (const NamedPlaceholder& known : kPlaceholders) names.push_back(known.name);
  return names;
}

GbText FillPlaceholders(std::string_view text, const PlaceholderLookup& valueOf) {
  GbText filled;
  filled.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = CharLengthAt(text, at);
    const char c = text[at];
    // Checked before any placeholder, so "{{日期}" gives "{" and then "日期}" as plain text.
    if ((c == '{' || c == '}') && at + 1 < text.size() && text[at + 1] == c) {
      filled.push_back(c);
      at += 2;
      continue;
    }
    const std::size_t close = c == '{' ? FindChar(text, '}', at + 1) : std::string_view::npos;
    const std::size_t nextOpen = c == '{' ? FindChar(text, '{', at + 1) : std::string_view::npos;
    // Such a '{' is kept as a plain character and the scan resumes right after it, so "{a{日期}"
    // keeps "{a" and fills the inner placeholder.
    if (close == std::string_view::npos || nextOpen < close) {
      filled.append(text.substr(at, length));
      at += length;
      continue;
    }
    const std::string_view inside = text.substr(at + 1, close - at - 1);
    const std::size_t bar = FindChar(inside, '|', 0);
    const std::optional<Placeholder> placeholder = PlaceholderNamed(inside.substr(0, bar));
    if (!placeholder) {
      // An unknown name is copied whole, braces included.
      filled.append(text.substr(at, close + 1 - at));
      at = close + 1;
      continue;
    }
    at = close + 1;
    std::optional<GbText> value = valueOf(*placeholder);
    if (value && !value->empty()) {
      // Room for the value once the rest of the reply, as written, is counted.
      const std::size_t taken = filled.size() + (text.size() - at);
      filled += CutToBytes(*value, kFilledReplyBytes - std::min(taken, kFilledReplyBytes));
    } else if (bar != std::string_view::npos) {
      // The fallback is copied as written, neither filled nor cut. Without a bar, a missing value
      // leaves nothing.
      filled.append(inside.substr(bar + 1));
    }
  }
  return filled;
}

GbText DateValue(const LocalDateTime& now) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", now.year, now.month, now.day);
  return text;
}

GbText TimeValue(const LocalDateTime& now) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", now.hour, now.minute);
  return text;
}

GbText WeekdayValue(const LocalDateTime& now) {
  // Indexed with 0 = Sunday, as DayOfWeek returns.
  static constexpr const char* kDays[] = {"日", "一", "二", "三", "四", "五", "六"};
  return GbText("星期") + kDays[DayOfWeek(now.year, now.month, now.day)];
}

}  // namespace quillo
