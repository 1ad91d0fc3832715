// The pointer over the three phrase lists: hovering a row selects it and shows its content in
// the balloon beside the window; a right press opens its actions. (A left click delivers the
// row: that is wired where deliveries are.)
#pragma once

#include <optional>

#include "core/text/text.h"

namespace quillo {

inline constexpr int kRowHeight = 27;
// Rows are located by their bottom, 27 pixels at a time, up to this many.
inline constexpr int kLocatedRows = 50;
// The free width right of the window that lets the balloon open to the right.
inline constexpr int kBalloonRoomRight = 320;

// The bottom of the row at list height `y` (the smallest multiple of 27 above it), or nothing
// beyond the rows that are located.
std::optional<int> RowBottomBelow(int y);

}  // namespace quillo
