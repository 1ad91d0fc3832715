// The pointer over the three phrase lists: hovering a row selects it and shows its content in
// the balloon beside the window; a left click delivers the row, a right press opens its actions.
#pragma once

#include <optional>

#include "core/text.h"

namespace quillo {

class Application;

inline constexpr int kRowHeight = 27;
// Rows are located by their bottom, 27 pixels at a time, up to this many.
inline constexpr int kLocatedRows = 50;
// The free width right of the window that lets the balloon open to the right.
inline constexpr int kBalloonRoomRight = 320;

// The bottom of the row at list height `y` (the smallest multiple of 27 above it), or nothing
// beyond the rows that are located.
std::optional<int> RowBottomBelow(int y);

// The balloon's text for `row` of group `number`: its display text after the hotkey and
// missing-file lines that apply.
GbText HoverText(const Application& app, int number, int row);

void WirePhraseLists(Application& app);

}  // namespace quillo
