// The feedback form: what it refuses, and the message-board address that carries the three
// values.
#pragma once

#include <string_view>

#include "core/text/text.h"

namespace quillo {

enum class FeedbackRefusal { kNone, kEmptyMessage, kShortContact };

// A message of nothing but spaces and line breaks is empty; a contact of 5 bytes or fewer
// cannot reach anyone. The message is judged first.
FeedbackRefusal RefuseFeedback(std::string_view message, std::string_view contact);

// What the user is told for a refusal; empty for kNone.
GbText FeedbackRefusalText(FeedbackRefusal refusal);

// The board request for the category, the message and the contact, each percent-encoded as
// UTF-8 so that "&", "=", "#", "%" and line breaks arrive as written. `boardAddress` is scheme
// and host, such as "https://host".
GbText FeedbackUrl(std::string_view boardAddress, std::string_view account,
                   std::string_view category, std::string_view message, std::string_view contact);

// Whether the board took the message: a 2xx status ("200 OK").
bool FeedbackArrived(std::string_view status);

// Told after the board took the message, and after it did not (the texts stay in the edits).
inline constexpr std::string_view kFeedbackSentText = "已提交，感谢您的支持";
inline constexpr std::string_view kFeedbackNotSentText = "提交失败，请检查网络后再试~";

}  // namespace quillo
