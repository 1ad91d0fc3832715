// What the user does to the windows, told to the tree; nothing reaches it while the backend is
// not attached (while the windows are made, and once they are being destroyed).
#pragma once

#include <string_view>

#include "ui/widgets.h"

namespace quillo {

class TreeEvents {
 public:
  explicit TreeEvents(Widgets& tree) : tree_(tree) {}

  // From now on the tree shows its changes on `backend`, and hears the windows' events.
  void Attach(WidgetsBackend& backend);
  void Detach();

  void Raise(const Event& event);
  void UserEditedText(ControlId id, std::string_view text);
  void UserSelectedItem(ControlId id, int index);
  void UserClickedBox(ControlId id, bool checked);

 private:
  Widgets& tree_;
  bool attached_ = false;
};

}  // namespace quillo
