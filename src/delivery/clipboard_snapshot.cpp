/*
 * Saves the clipboard's formats into a snapshot before a delivery and writes them back afterwards,
 * or reads the text they hold. The `taken` flag links the calls: it is set only by a successful
 * save, and it gates both the restore and the text read. The restore drops the history and cloud
 * marks the user's copy carried and appends the restore marks, so the content comes back without
 * being recorded as a new copy.
 */
#include "delivery/clipboard_snapshot.h"

#include <string>

#include "core/storage/diagnostic_log.h"
#include "delivery/clipboard_formats.h"

namespace quillo {
bool SaveClipboard(Clipboard& clipboard, ClipboardSnapshot& snapshot) {
  // ReadClipboard gives nothing when the clipboard stays busy; the snapshot is then left exactly
  // as it was, `taken` included.
  std::optional<ClipboardContent> content = clipboard.ReadClipboard(kSnapshotLimit);
  if (!content) return false;
  snapshot.formats = std::move(*content);
  snapshot.taken = true;
  return true;
}

bool RestoreClipboard(Clipboard& clipboard, const ClipboardSnapshot& snapshot) {
  if (!snapshot.taken) return false;
  // The user's clipboard was empty, so it is emptied again, with no marks.
  if (snapshot.formats.empty()) return clipboard.WriteClipboard({});
  // Put back, not copied again: history and the cloud clipboard must not record it twice.
  ClipboardContent content;
  for (const ClipboardFormat& format : snapshot.formats) {
    // Every other format is copied unchanged and in its saved order.
    if (format.name != kIncludeInHistoryFormat && format.name != kUploadToCloudFormat) {
      content.push_back(format);
    }
  }
  // The restore marks go after the user's formats.
  for (ClipboardFormat& mark : RestoreMarks()) content.push_back(std::move(mark));
  return clipboard.WriteClipboard(content);
}

void RestoreUsersClipboard(Clipboard& clipboard, const ClipboardSnapshot& snapshot) {
  if (snapshot.taken && !RestoreClipboard(clipboard, snapshot)) {
    // Only the format count is logged, never the content.
    LogFailure("putting the user's clipboard back", std::to_string(snapshot.formats.size()) + " formats");
  }
}

std::optional<GbText> SnapshotText(const ClipboardSnapshot& snapshot) {
  if (!snapshot.taken) return std::nullopt;
  const ClipboardFormat* eightBit = nullptr;
  for (const ClipboardFormat& format : snapshot.formats) {
    if (format.standard == StandardFormat::kUnicodeText) {
      std::u16string units;
      // Decodes UTF-16 little-endian, low byte first: bytes 0x41 0x00 give unit 0x0041. A trailing
      // odd byte is ignored.
      for (std::size_t at = 0; at + 1 < format.bytes.size(); at += 2) {
        const char16_t unit = static_cast<char16_t>(static_cast<unsigned char>(format.bytes[at]) |
                                                    static_cast<unsigned char>(format.bytes[at + 1]) << 8);
        // Stops at the first zero unit, the text's terminator.
        if (unit == 0) break;
        units.push_back(unit);
      }
      return FromUtf16(units);
    }
    // The first 8-bit text is only remembered: a Unicode text anywhere later in the list still
    // wins.
    if (format.standard == StandardFormat::kText && eightBit == nullptr) eightBit = &format;
  }
  if (eightBit == nullptr) return std::nullopt;
  const std::string_view bytes = eightBit->bytes;
  // When there is no NUL, find gives npos and substr keeps all the bytes.
  return GbText(bytes.substr(0, bytes.find('\0')));
}

}  // namespace quillo
