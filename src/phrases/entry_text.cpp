/*
 * Derives an entry's comment text from its kind and content, and tests whether a comment is blank.
 * MakeComment builds a kind-specific text and cuts it to kCommentBytes. The helpers walk text one
 * character at a time with CharLengthAt, so multi-byte characters are never split.
 */
#include "phrases/entry_text.h"

namespace quillo {
namespace {

// The two-byte full-width space, compared as one character.
constexpr std::string_view kFullWidthSpace = "\xA1\xA1";

std::string_view LastCharacter(std::string_view text) {
  std::size_t last = 0;
  // This keeps the start of the last character. "ab" ends at position 1 and gives "b", and empty
  // text gives empty.
  for (std::size_t pos = 0; pos < text.size(); pos += CharLengthAt(text, pos)) last = pos;
  return text.substr(last);
}

}  // namespace

GbText FileNameOfPath(std::string_view path) {
  const std::size_t slash = FindLastAsciiChar(path, '\\');
  return slash == 0 ? GbText() : GbText(path.substr(slash));
}

GbText EarlierPasswordComment(std::string_view password) {
  // An empty password gives only the prefix. Otherwise the first and last characters surround the
  // mask, so "abc" gives the prefix, then "a******c".
  if (password.empty()) return "密码：";
  return "密码：" + GbText(password.substr(0, CharLengthAt(password, 0))) + kPasswordMask +
         GbText(LastCharacter(password));
}

namespace {

GbText UncutComment(int kind, std::string_view content) {
  switch (kind) {
    case kTextReply: return GbText(content);
    case kSendFile: return "发送：" + FileNameOfPath(content);
    case kOpenFile: return "打开：" + FileNameOfPath(content);
    case kOpenWebPage: return "网页：" + GbText(content);
    case kPasswordInput: return GbText("密码：") + kPasswordMask;
    default: return GbText();
  }
}

}  // namespace

// A long file name or address is cut as a reply is: a comment holds at most kCommentBytes.
GbText MakeComment(int kind, std::string_view content) {
  // The uncut text is built first and then cut, so a long file name or address ends within 60
  // bytes.
  return CutToBytes(UncutComment(kind, content), kCommentBytes);
}

bool IsBlankComment(std::string_view comment) {
  // An empty comment counts as blank, because the loop never runs.
  for (std::size_t pos = 0; pos < comment.size();) {
    const std::size_t length = CharLengthAt(comment, pos);
    const std::string_view character = comment.substr(pos, length);
    if (character != " " && character != kFullWidthSpace) return false;
    pos += length;
  }
  return true;
}

}  // namespace quillo
