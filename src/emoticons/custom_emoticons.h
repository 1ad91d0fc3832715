// The emoticon page: the twelve pictures of the user's own and the edit mode that manages
// them. The one owner of the edit mode.
#pragma once

#include <string_view>

#include "placement/placement.h"
#include "ui/shared.h"

namespace quillo {

inline constexpr int kCustomSlotCount = 12;
inline constexpr int kFirstCustomPictureTag = 43;  // slot s is the picture box with tag 42 + s

// The copy of slot `slot`'s picture in the temporary folder, from which it is sent.
GbText CustomEmoticonTempPath(Desktop& desktop, int slot, std::string_view format);

class Emoticons : public Shared {
 public:
  Emoticons(const Shared& shared, Placement& placement);

  // A start-up step: creates the emoticon store with its twelve empty slots when it is
  // missing; otherwise shows each filled slot's picture and writes its temporary copy.
  void LoadCustomEmoticons();

  // Edit mode shows the slots' add/delete buttons; every page change ends it.
  bool InEditMode() const { return editMode_; }
  void LeaveEditMode();

  Placement& placement;

 private:
  bool editMode_ = false;
};

}  // namespace quillo
