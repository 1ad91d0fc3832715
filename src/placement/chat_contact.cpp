#include "placement/chat_contact.h"

#include <array>

#include "placement/chat_windows.h"

namespace quillo {
namespace {

enum class TitleShows { kContact, kProgramOnly };

// How each program titles its conversation windows, and the titles that are its own name (an
// empty one never matches: empty titles are turned away first).
struct ContactRule {
  ChatProgram program;
  TitleShows shows;
  std::array<std::string_view, 2> ownNames;
};

// Qianniu's reception window is titled with the seller's own account, never the buyer's.
constexpr ContactRule kContactRules[] = {
    {kQQ, TitleShows::kContact, {"QQ", ""}},
    {kTIM, TitleShows::kContact, {"TIM", ""}},
    {kWeChat, TitleShows::kContact, {"微信", "WeChat"}},
    {kDingTalk, TitleShows::kContact, {"钉钉", "DingTalk"}},
    {kAliWangWang, TitleShows::kContact, {"阿里旺旺", "旺旺"}},
    {kQianniu, TitleShows::kProgramOnly, {"千牛", ""}},
};

bool Contains(std::string_view title, std::string_view part) { return FindText(title, part) != 0; }

// On character boundaries: the second byte of a character may equal a tail's first.
bool EndsWithText(std::string_view title, std::string_view tail) {
  for (std::size_t at = 0; at < title.size(); at += CharLengthAt(title, at)) {
    if (title.substr(at) == tail) return true;
  }
  return false;
}

// "(12)" or "（12）" at the end: the member count group chats show after their name.
bool EndsWithMemberCount(std::string_view title) {
  for (auto [open, close] : {std::pair<std::string_view, std::string_view>{"(", ")"}, {"（", "）"}}) {
    if (!EndsWithText(title, close)) continue;
    const std::string_view before = title.substr(0, title.size() - close.size());
    for (std::size_t at = 0; at < before.size(); at += CharLengthAt(before, at)) {
      if (before.substr(at, open.size()) != open) continue;
      const std::string_view count = before.substr(at + open.size());
      if (!count.empty() && count.find_first_not_of("0123456789") == std::string_view::npos) return true;
    }
  }
  return false;
}

// Group chats and chats with several people, by the marks their titles carry.
bool MayNameAGroup(std::string_view title) {
  return EndsWithText(title, "群") || EndsWithText(title, "群聊") || Contains(title, "讨论组") ||
         Contains(title, "、") || EndsWithMemberCount(title);
}

}  // namespace

std::optional<GbText> ContactOfChatWindow(std::string_view programName, std::string_view title) {
  const std::optional<ChatProgram> program = ChatProgramOfFile(programName);
  const std::string_view name = TrimBlanks(title);
  if (!program || name.empty() || !IsConversationTitle(*program, name)) return std::nullopt;
  for (const ContactRule& rule : kContactRules) {
    if (rule.program != *program) continue;
    if (rule.shows != TitleShows::kContact) return std::nullopt;
    if (name == rule.ownNames[0] || name == rule.ownNames[1] || MayNameAGroup(name)) return std::nullopt;
    return GbText(name);
  }
  return std::nullopt;
}

}  // namespace quillo
