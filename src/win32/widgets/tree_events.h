// What the user does to the windows, told to the tree; nothing reaches it while the backend is
// not attached (while the windows are made, and once they are being destroyed).
#pragma once

#include <string_view>

#include "ui/widgets.h"
#include "win32/widgets/control_windows.h"

namespace quillo {

class TreeEvents {
 public:
  TreeEvents(Widgets& tree, const ControlWindows& windows) : tree_(tree), windows_(windows) {}

  // From now on the tree shows its changes on `backend`, and hears the windows' events.
  void Attach(WidgetsBackend& backend);
  void Detach();

  // `event`'s point is in the control's pixels; the tree hears it in units.
  void Raise(const Event& event);
  void UserEditedText(ControlId id, std::string_view text);
  void UserSelectedItem(ControlId id, int index);
  void UserClickedBox(ControlId id, bool checked);

 private:
  Widgets& tree_;
  const ControlWindows& windows_;
  bool attached_ = false;
};

}  // namespace quillo
