/*
 * Sets the window's activation and alpha through its extended style; the alpha path replaces the
 * whole style with the layered one, so activation must be applied again afterwards.
 */
#include "core/activation.h"

namespace quillo {

void SetWindowAlpha(Desktop& desktop, int alpha) {
  // Example: 300 or -1 becomes 255, fully opaque.
  if (alpha < 0 || alpha > 255) alpha = kOpaqueAlpha;
  // Setting exactly the layered style drops the no-activate flag.
  desktop.SetOwnExStyle(kExStyleLayered);
  desktop.SetOwnLayeredAlpha(alpha);
}

void MakeActivatable(Desktop& desktop, bool semiTransparent) {
  // Clearing the style removes both no-activate and layered; the alpha comes back only when
  // semi-transparent.
  desktop.SetOwnExStyle(0);
  if (semiTransparent) SetWindowAlpha(desktop, kSemiTransparentAlpha);
}

void MakeNonActivating(Desktop& desktop) {
  // ORs the flag in, so the layered style and its alpha stay.
  desktop.SetOwnExStyle(desktop.OwnExStyle() | kExStyleNoActivate);
}

}  // namespace quillo

namespace quillo {

void WindowActivation::SetSemiTransparent(bool on) {
  semiTransparent_ = on;
  // Turning it off still leaves the window layered, at alpha 255.
  SetWindowAlpha(desktop_, on ? kSemiTransparentAlpha : kOpaqueAlpha);
}

}  // namespace quillo
