// Whether clicks on the panel take the focus, and its transparency.
#pragma once

#include "core/ports/program_window.h"

namespace quillo {

inline constexpr int kSemiTransparentAlpha = 220;
inline constexpr int kOpaqueAlpha = 255;

// Applies `alpha` (out of range becomes 255); the window takes the focus until the next
// MakeNonActivating.
void SetWindowAlpha(ProgramWindow& window, int alpha);
// Lets the window take the focus, keeping the alpha when semi-transparent.
void MakeActivatable(ProgramWindow& window, bool semiTransparent);
// Clicks no longer take the focus; the alpha stays.
void MakeNonActivating(ProgramWindow& window);

// The window's activation and its semi-transparency, which every switch to activatable must
// keep. The one owner of the semi-transparent choice.
class WindowActivation {
 public:
  explicit WindowActivation(ProgramWindow& window) : window_(window) {}

  bool SemiTransparent() const { return semiTransparent_; }
  // Applies the alpha; the window takes the focus until the next MakeNonActivating.
  void SetSemiTransparent(bool on);
  void MakeActivatable() { quillo::MakeActivatable(window_, semiTransparent_); }
  void MakeNonActivating() { quillo::MakeNonActivating(window_); }

 private:
  ProgramWindow& window_;
  bool semiTransparent_ = false;
};

}  // namespace quillo
