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

// The window's activation and its semi-transparency, which every switch to activatable must
// keep. The one owner of the semi-transparent choice.
class WindowActivation {
 public:
  explicit WindowActivation(Desktop& desktop) : desktop_(desktop) {}

  bool SemiTransparent() const { return semiTransparent_; }
  // Applies the alpha; the window is activatable until the next MakeNonActivating.
  void SetSemiTransparent(bool on);
  void MakeActivatable() { quillo::MakeActivatable(desktop_, semiTransparent_); }
  void MakeNonActivating() { quillo::MakeNonActivating(desktop_); }

 private:
  Desktop& desktop_;
  bool semiTransparent_ = false;
};

}  // namespace quillo
