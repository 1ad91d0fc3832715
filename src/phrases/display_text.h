// What the hover tip shows of an entry's content: its lines, long ones broken into chunks.
#pragma once

#include <string_view>

#include "core/text/text.h"

namespace quillo {

inline constexpr std::size_t kDisplayTextSourceBytes = 2000;
inline constexpr std::size_t kDisplayTextLineBytes = 44;

// Breaks every line (CR LF separated) longer than `limit` bytes into chunks that end as soon as
// they reach `limit` bytes, never inside a character.
GbText MakeDisplayText(std::string_view text, std::size_t limit);

// A comment as its list row shows it: each line break (CR LF, CR or LF) a space, since a row
// has one line.
GbText RowTextOfComment(std::string_view comment);

// The display text of a content value as the lists keep it: of its first 2000 bytes.
GbText DisplayTextOfContent(std::string_view content);
// The display text a list row keeps for an entry of `kind`: a password shows only masked.
GbText DisplayTextOfEntry(int kind, std::string_view content);

}  // namespace quillo
