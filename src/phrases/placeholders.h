// Placeholders in text replies, filled when the reply goes out: "{对方|亲}您好" becomes "张三您好"
// in a chat with 张三 and "亲您好" where no name is known.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "core/ports/event_loop.h"
#include "core/text/text.h"

namespace quillo {

enum class Placeholder {
  kContact,    // {对方}: the person in the chat window in front
  kDate,       // {日期}: 2026-12-13
  kTime,       // {时间}: 14:05
  kWeekday,    // {星期}: 星期日
  kClipboard,  // {剪贴板}: the text the user had copied
};

// Every placeholder's name, as written between the braces.
std::vector<std::string_view> PlaceholderNames();

// A filled reply never grows past this many bytes (about as much as a chat message holds):
// values are cut, at a character boundary, to what is left once the rest of the reply as
// written is counted. The written text itself is never cut, so a reply written longer than
// this keeps every written byte and its values are left empty.
inline constexpr std::size_t kFilledReplyBytes = 10000;

// The value of a placeholder now; nothing (or an empty text) when it has none. Asked only for
// the placeholders the reply holds, in their order, so a reply without any costs nothing.
using PlaceholderLookup = std::function<std::optional<GbText>(Placeholder)>;

// `text` with each "{name}" or "{name|fallback}" replaced by the placeholder's value, or by the
// fallback (the text after the first "|", as written) when it has none; without a fallback it
// becomes empty. "{{" and "}}" stand for "{" and "}". Braces around anything else, an unclosed
// "{", and a "{" with another "{" before its "}" are left as written; placeholders inside such
// braces are still filled.
GbText FillPlaceholders(std::string_view text, const PlaceholderLookup& valueOf);

// The time values of `now`: "2026-12-13", "14:05" (always 24-hour) and "星期日".
GbText DateValue(const LocalDateTime& now);
GbText TimeValue(const LocalDateTime& now);
GbText WeekdayValue(const LocalDateTime& now);

}  // namespace quillo
