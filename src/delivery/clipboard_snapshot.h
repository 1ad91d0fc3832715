// Saving the user's clipboard before a delivery and putting it back afterwards.
#pragma once

#include <cstddef>
#include <vector>

#include "core/ports/clipboard.h"

namespace quillo {

// 51, not 50: the limit is tested after a format is added, once the count exceeds 50.
inline constexpr std::size_t kSnapshotLimit = 51;

// The clipboard as one delivery found it. Each delivery owns its own, so a delivery nested in
// another's waits restores the outer one's content and the outer one the user's.
struct ClipboardSnapshot {
  ClipboardContent formats;
  // False until a save succeeded: a snapshot that could not be taken is never restored, so a
  // busy clipboard never ends with the user's content emptied.
  bool taken = false;
};

// Replaces the snapshot with the clipboard's first 51 formats; false, leaving it untouched,
// when the clipboard stays busy.
bool SaveClipboard(Clipboard& clipboard, ClipboardSnapshot& snapshot);
// Puts the saved formats back, in order, registered ones under their names, without the
// delivery marks: this is the user's own content. The restore marks follow, so clipboard
// history and the cloud clipboard do not take it as a new copy. False when nothing was
// restored.
bool RestoreClipboard(Clipboard& clipboard, const ClipboardSnapshot& snapshot);
// RestoreClipboard at the end of a delivery: a taken snapshot that cannot be put back is left
// in the diagnostic log.
void RestoreUsersClipboard(Clipboard& clipboard, const ClipboardSnapshot& snapshot);

// The text the snapshot holds, up to its NUL: the Unicode text when there is one, else the
// 8-bit text (GBK, which GB18030 keeps byte for byte). Nothing when it holds no text.
std::optional<GbText> SnapshotText(const ClipboardSnapshot& snapshot);

}  // namespace quillo
