/*
 * Checks the feedback form's values, builds the message-board request that carries them and reads
 * the board's answer. The caller builds the URL with FeedbackUrl first, because RefuseFeedback
 * measures that URL's query.
 */
#include "net/feedback_form.h"

#include "net/http_headers.h"
#include "net/percent_coding.h"

namespace quillo {

FeedbackRefusal RefuseFeedback(std::string_view message, std::string_view contact,
                               std::string_view boardUrl) {
  if (message.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    return FeedbackRefusal::kEmptyMessage;
  }
  const std::size_t query = boardUrl.find('?');
  // Counts the bytes after "?": a 2100-byte URL with "?" at index 40 has a 2059-byte query, which
  // is beyond the limit. A URL without "?" is never too long.
  if (query != std::string_view::npos && boardUrl.size() - query - 1 > kBoardQueryLimit) {
    return FeedbackRefusal::kTooLong;
  }
  // Counts bytes, not characters.
  if (contact.size() <= 5) return FeedbackRefusal::kShortContact;
  return FeedbackRefusal::kNone;
}

GbText FeedbackRefusalText(FeedbackRefusal refusal) {
  switch (refusal) {
    case FeedbackRefusal::kNone: return {};
    case FeedbackRefusal::kEmptyMessage: return "说明内容不可为空";
    case FeedbackRefusal::kTooLong: return "反馈内容太长，请精简后再提交";
    case FeedbackRefusal::kShortContact: return "请重新输入联系方式";
  }
  // Reached only for a value outside the enumerators.
  return {};
}

GbText FeedbackUrl(std::string_view boardAddress, std::string_view account,
                   std::string_view category, std::string_view message, std::string_view contact) {
  while (boardAddress.ends_with('/')) boardAddress.remove_suffix(1);
  // The contact rides inside the message text after a line break, so the board receives it within
  // nr.
  const GbText text = GbText(message) + "\r\n联系我:" + GbText(contact);
  return GbText(boardAddress) +
         "/f_ht/ajcx/lyd.aspx?cz=lytj&pdgk=1&pdgly=0&pdzd=0&tou=2&yzm=undefined&_dlmc=" +
         PercentEncodeUtf8(account) + "&sm=" + PercentEncodeUtf8(category) +
         "&nr=" + PercentEncodeUtf8(text);
}

bool FeedbackArrived(std::string_view status) {
  const int code = StatusCode(status);
  // A numbered failure text starts at 700 and an empty status gives 0, so neither counts as
  // arrived.
  return code >= 200 && code <= 299;
}

}  // namespace quillo
