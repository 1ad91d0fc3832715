/*
 * Passes the windows' events on to the tree only between Attach and Detach, and converts a raised
 * event's point from the control's pixels to units by the windows' scale.
 */
#include "win32/widgets/tree_events.h"

namespace quillo {

void TreeEvents::Attach(WidgetsBackend& backend) {
  tree_.AttachBackend(&backend);
  attached_ = true;
}

void TreeEvents::Detach() {
  // The gate closes before the backend goes, so no event reaches a tree without one.
  attached_ = false;
  tree_.AttachBackend(nullptr);
}

void TreeEvents::Raise(const Event& event) {
  if (!attached_ || event.control == kNoControl) return;
  Event inUnits = event;
  const ScreenPoint at = windows_.Scale().ToUnits(ScreenPoint{event.x, event.y});
  inUnits.x = at.x;
  inUnits.y = at.y;
  tree_.Raise(inUnits);
}

void TreeEvents::UserEditedText(ControlId id, std::string_view text) {
  if (attached_) tree_.UserEditedText(id, text);
}

void TreeEvents::UserSelectedItem(ControlId id, int index) {
  if (attached_) tree_.UserSelectedItem(id, index);
}

void TreeEvents::UserClickedBox(ControlId id, bool checked) {
  if (attached_) tree_.UserClickedBox(id, checked);
}

}  // namespace quillo
