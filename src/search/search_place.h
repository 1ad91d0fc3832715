// Where the search window opens: just below the text caret of the window in front (above it
// when there is no room below), or beside the pointer when there is no caret, always whole
// inside the work area of the monitor it opens on.
#pragma once

#include <optional>

#include "core/ports/geometry.h"

namespace quillo {

// `caret` in screen coordinates when the window in front shows one; `workArea` is that of the
// monitor under the caret (or the pointer).
Rect SearchWindowPlace(const std::optional<Rect>& caret, ScreenPoint pointer, ScreenSize window,
                       const Rect& workArea);

}  // namespace quillo
