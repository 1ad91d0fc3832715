#include "delivery/clipboard_snapshot.h"

#include <string>

#include "core/storage/diagnostic_log.h"
#include "delivery/clipboard_formats.h"

namespace quillo {
bool SaveClipboard(Clipboard& clipboard, ClipboardSnapshot& snapshot) {
  std::optional<ClipboardContent> content = clipboard.ReadClipboard(kSnapshotLimit);
  if (!content) return false;
  snapshot.formats = std::move(*content);
  snapshot.taken = true;
  return true;
}

bool RestoreClipboard(Clipboard& clipboard, const ClipboardSnapshot& snapshot) {
  if (!snapshot.taken) return false;
  if (snapshot.formats.empty()) return clipboard.WriteClipboard({});
  // Put back, not copied again: history and the cloud clipboard must not record it twice.
  ClipboardContent content;
  for (const ClipboardFormat& format : snapshot.formats) {
    if (format.name != kIncludeInHistoryFormat && format.name != kUploadToCloudFormat) {
      content.push_back(format);
    }
  }
  for (ClipboardFormat& mark : RestoreMarks()) content.push_back(std::move(mark));
  return clipboard.WriteClipboard(content);
}

void RestoreUsersClipboard(Clipboard& clipboard, const ClipboardSnapshot& snapshot) {
  if (snapshot.taken && !RestoreClipboard(clipboard, snapshot)) {
    LogFailure("putting the user's clipboard back", std::to_string(snapshot.formats.size()) + " formats");
  }
}

}  // namespace quillo
