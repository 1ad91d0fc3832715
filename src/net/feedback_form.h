// The feedback form: what it refuses, and the message-board address that carries the three
// values.
#pragma once

#include <cstddef>
#include <string_view>

#include "core/text/text.h"

namespace quillo {

enum class FeedbackRefusal { kNone, kEmptyMessage, kTooLong, kShortContact };

// The board is an ASP.NET page, and IIS refuses by default a query of more bytes than this: the
// message and the contact travel in it, percent-encoded as UTF-8 (nine bytes a Chinese
// character).
inline constexpr std::size_t kBoardQueryLimit = 2048;

// A message of nothing but spaces and line breaks is empty; one whose board request
// (`boardUrl`, as FeedbackUrl makes it) has a query beyond the board's limit is too long; a
// contact of 5 bytes or fewer cannot reach anyone. Judged in that order.
FeedbackRefusal RefuseFeedback(std::string_view message, std::string_view contact,
                               std::string_view boardUrl);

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
