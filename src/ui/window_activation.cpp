/*
 * Sets the program window's alpha and whether its clicks take the focus. WindowActivation keeps
 * the semi-transparent choice so that each later switch to activatable restores the same alpha.
 */
#include "ui/window_activation.h"

namespace quillo {

void SetWindowAlpha(ProgramWindow& window, int alpha) {
  // Example: 300 or -1 becomes the opaque 255.
  if (alpha < 0 || alpha > 255) alpha = kOpaqueAlpha;
  window.SetOwnWindowTakesFocus(true);
  window.SetOwnWindowAlpha(alpha);
}

void MakeActivatable(ProgramWindow& window, bool semiTransparent) {
  window.SetOwnWindowTakesFocus(true);
  // Without semi-transparency std::nullopt is passed rather than 255.
  window.SetOwnWindowAlpha(semiTransparent ? std::optional<int>(kSemiTransparentAlpha) : std::nullopt);
}

void MakeNonActivating(ProgramWindow& window) { window.SetOwnWindowTakesFocus(false); }

void WindowActivation::SetSemiTransparent(bool on) {
  semiTransparent_ = on;
  SetWindowAlpha(window_, on ? kSemiTransparentAlpha : kOpaqueAlpha);
}

}  // namespace quillo
