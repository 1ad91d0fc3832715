// Whether clicks on the panel take the focus, and its transparency: both live in the window's
// extended style.
#pragma once

#include <cstdint>

#include "core/desktop.h"

namespace quillo {

inline constexpr std::uint32_t kExStyleNoActivate = 0x08000000;  // WS_EX_NOACTIVATE
inline constexpr std::uint32_t kExStyleLayered = 0x00080000;     // WS_EX_LAYERED
inline constexpr int kSemiTransparentAlpha = 220;
inline constexpr int kOpaqueAlpha = 255;

// Sets the extended style to exactly the layered style and applies `alpha` (out of range
// becomes 255); the window is activatable until the next MakeNonActivating.
void SetWindowAlpha(Desktop& desktop, int alpha);
// Lets the window take the focus, keeping the alpha when semi-transparent.
void MakeActivatable(Desktop& desktop, bool semiTransparent);
void MakeNonActivating(Desktop& desktop);

}  // namespace quillo
