// Moving the data folder: where the picked folder sends the data, and the copy that must be
// complete and verified before the old folder goes.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "core/storage/file.h"

#include "core/text/text.h"

namespace quillo {

enum class MoveAction {
  kNothing,       // cancelled, or the picked place is the current folder
  kRefuse,        // the new folder would lie inside the current one
  kMove,          // copy there, switch, delete the old folder
  kAskFirst,      // the new folder holds data already: use it, replace it, or stop
  kRefuseTaken,   // the new folder holds other files and no data: never taken over
};

enum class FolderContents {
  kNothing,  // missing or empty
  kData,     // holds a "Data.edb"
  kOther,    // holds something, but no "Data.edb"
};

struct MovePlan {
  MoveAction action = MoveAction::kNothing;
  GbText newFolder;
};

// `current` is the data folder in use; `picked` is what the folder dialog returned;
// `contentsOf` tells what a folder holds.
MovePlan PlanDataFolderMove(const GbText& current, const GbText& picked,
                            FolderContents (*contentsOf)(const GbText& folder));

// What `folder` holds, on the file system.
FolderContents FolderContentsOf(const GbText& folder);

// Copies every file and folder of `from` into `to` (created when missing; files of the same
// name are replaced), then reads each copy back against its original. The items copied and
// read back, parents before their contents; nothing on any failure.
std::optional<std::vector<FolderItem>> CopyFolderVerified(const GbText& from, const GbText& to);

// Deletes `items` (as CopyFolderVerified returns them) from `folder`, then `folder` itself if
// that leaves it empty: whatever else arrived there stays. False when something could not go.
bool DeleteCopiedItems(const GbText& folder, const std::vector<FolderItem>& items);

}  // namespace quillo
