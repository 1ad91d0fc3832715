// Where the window opens: its height by the screen's, within the work area it is centred in.
#pragma once

#include "core/ports/geometry.h"

namespace quillo {

// 552 pixels high on a screen up to 800 pixels high, 713 on a taller one; never taller than
// the work area (the screen less the taskbar), so the grip at the bottom stays in reach.
Rect StartPlace(ScreenSize screen, const Rect& workArea);

}  // namespace quillo
