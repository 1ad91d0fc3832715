/*
 * Decides drawn controls' colours from the tree. SurfaceColor gives a control's own surface by
 * kind, with fixed defaults where the tree has kDefaultColor. Kinds with no surface take
 * BackgroundBehind: the surface of an earlier visible sibling under the control's centre, else the
 * parent's, recursing up the tree. TextColorOn picks grey when disabled, else the tree's text
 * colour, else light or dark text by the background's brightness.
 */
#include "win32/widgets/surface_colors.h"

#include <algorithm>
#include <iterator>

namespace quillo {
namespace {

constexpr COLORREF kLightSurface = RGB(245, 248, 252);
constexpr COLORREF kFieldSurface = RGB(255, 255, 255);
constexpr COLORREF kDarkText = RGB(51, 51, 51);
constexpr COLORREF kLightText = RGB(255, 255, 255);
constexpr COLORREF kGreyText = RGB(150, 150, 150);
constexpr COLORREF kDefaultButton = RGB(42, 87, 154);

// Brightness weighs red, green and blue by 299, 587 and 114 per thousand; below 140 of 255 is
// dark. Pure red gives 76245 < 140000, so it takes light text.
bool IsDark(COLORREF color) {
  return GetRValue(color) * 299 + GetGValue(color) * 587 + GetBValue(color) * 114 < 140 * 1000;
}

// Right and bottom edges are excluded, so a point on a shared edge lies in one rectangle only.
bool Contains(const Rect& place, int x, int y) {
  return x >= place.left && x < place.left + place.width && y >= place.top &&
         y < place.top + place.height;
}

}  // namespace

COLORREF SurfaceColors::SurfaceColor(ControlId id) const {
  const Control& control = tree_.Get(id);
  switch (control.kind) {
    case ControlKind::kWindow: case ControlKind::kPanel: case ControlKind::kTabs:
    case ControlKind::kLabel:
      return control.fill != kDefaultColor ? control.fill : kLightSurface;
    case ControlKind::kEdit: case ControlKind::kMultiLineEdit: case ControlKind::kList:
    case ControlKind::kCombo:
      return kFieldSurface;
    case ControlKind::kButton:
      // A button's fill wins over its normal-state colour, then the default button colour.
      if (control.fill != kDefaultColor) return control.fill;
      return control.button.normal != kDefaultColor ? control.button.normal : kDefaultButton;
    default:
      return BackgroundBehind(id);
  }
}

COLORREF SurfaceColors::BackgroundBehind(ControlId id) const {
  const Control& control = tree_.Get(id);
  // A root control has nothing behind it but the light surface.
  if (control.parent == kNoControl) return kLightSurface;
  // The nearest earlier sibling under the control's centre, else the parent.
  const std::vector<ControlId>& siblings = tree_.Get(control.parent).children;
  const int centreX = control.place.left + control.place.width / 2;
  const int centreY = control.place.top + control.place.height / 2;
  // Later siblings lie above, so walking backward from the control's own place visits only those
  // beneath it, nearest first. An id not found among the children skips the loop.
  auto at = std::find(siblings.rbegin(), siblings.rend(), id);
  for (auto below = at == siblings.rend() ? at : std::next(at); below != siblings.rend(); ++below) {
    const ControlId sibling = *below;
    // A sibling counts only if it has a window, is visible on its own and contains the centre.
    if (windows_.Get(sibling) != nullptr && windows_.OwnVisible(sibling) &&
        Contains(tree_.Get(sibling).place, centreX, centreY)) {
      return SurfaceColor(sibling);
    }
  }
  return SurfaceColor(control.parent);
}

COLORREF SurfaceColors::TextColorOn(ControlId id, COLORREF background) const {
  const Control& control = tree_.Get(id);
  // Disabled controls are grey even with a text colour set.
  if (!control.enabled) return kGreyText;
  if (control.text != kDefaultColor) return control.text;
  return IsDark(background) ? kLightText : kDarkText;
}

}  // namespace quillo
