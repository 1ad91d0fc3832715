// Moving the data folder: where the picked folder sends the data, and the copy that must be
// complete and verified before the old folder goes.
#pragma once

#include <string_view>

#include "core/text/text.h"

namespace quillo {

enum class MoveAction {
  kNothing,       // cancelled, or the picked place is the current folder
  kRefuse,        // the new folder would lie inside the current one
  kMove,          // copy there, switch, delete the old folder
  kAskFirst,      // the new folder holds data already: use it, replace it, or stop
};

struct MovePlan {
  MoveAction action = MoveAction::kNothing;
  GbText newFolder;
};

// `current` is the data folder in use; `picked` is what the folder dialog returned;
// `holdsData` tells whether a folder holds a "Data.edb".
MovePlan PlanDataFolderMove(const GbText& current, const GbText& picked,
                            bool (*holdsData)(const GbText& folder));

// Copies every file and folder of `from` into `to` (created when missing; files of the same
// name are replaced), then reads each copy back against its original. False on any failure.
bool CopyFolderVerified(const GbText& from, const GbText& to);

}  // namespace quillo
