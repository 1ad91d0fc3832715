// What an entry is and the texts derived from its content: the generated comment, the file name
// of a path and the mask of a password.
#pragma once

#include <string_view>

#include "core/text/text.h"

namespace quillo {

// An entry's kind, stored in field "功能" and shown as the list row's image.
enum EntryKind : int {
  kTextReply = 0,
  kSendFile = 1,
  kOpenFile = 2,
  kOpenWebPage = 3,
  kPasswordInput = 4,
};
inline constexpr int kEntryKindCount = 5;
inline constexpr std::size_t kCommentBytes = 60;

inline bool IsEntryKind(int kind) { return kind >= 0 && kind < kEntryKindCount; }
inline bool IsFileKind(int kind) { return kind == kSendFile || kind == kOpenFile; }

// The part of a path after its last "\"; empty when there is none.
GbText FileNameOfPath(std::string_view path);
// What shows of a password anywhere: no character of it.
inline constexpr char kPasswordMask[] = "******";
// The comment earlier versions generated for a password: its first and last characters around
// the mask, which a store's first open replaces.
GbText EarlierPasswordComment(std::string_view password);
// The comment generated from an entry's content when the user leaves it blank.
GbText MakeComment(int kind, std::string_view content);
// True when the comment holds nothing but half-width and full-width spaces.
bool IsBlankComment(std::string_view comment);

}  // namespace quillo
