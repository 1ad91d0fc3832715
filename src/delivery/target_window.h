// Which foreground window may receive a delivery: any but the program's own windows, the
// desktop, and none at all.
#pragma once

#include <string_view>

#include "core/desktop.h"

namespace quillo {

enum class TargetRefusal { kNone, kOwnWindow, kDesktop };

TargetRefusal CheckTargetWindow(Desktop& desktop);

class Delivery;

// Shows the refusal in the tip box with `text` (3 seconds for the own window, 4 for the
// desktop) and returns true when there is one.
bool RefuseTarget(Delivery& delivery, std::string_view text);

}  // namespace quillo
