/*
 * Names and writes backup archives. The name comes from the local time. CompressFolder walks the
 * data folder, up to as many items as a restore accepts, into a ZIP under a .part name, and
 * renames it to the final name only after every item and the archive's end are written.
 */
#include "maintenance/backup.h"

#include <cstdio>

#include "core/storage/diagnostic_log.h"
#include "core/storage/file.h"
#include "core/storage/file_tree.h"
#include "core/archive/zip_archive.h"
#include "maintenance/restore.h"

namespace quillo {
namespace {

// No more than a restore takes back.
const std::size_t kMaxBackupItems = RestoreLimits{}.maxEntries;

}  // namespace

GbText BackupArchiveName(const LocalDateTime& now, bool hour24, int attempt) {
  int hour = now.hour;
  // On a 12-hour clock, 0 becomes 12, 13 becomes 1 and 12 stays 12; with no AM/PM marker, 1 AM and
  // 1 PM give the same hour digits.
  if (!hour24) hour = hour % 12 == 0 ? 12 : hour % 12;
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d%02d%02d%02d", now.year, now.month, now.day,
                hour, now.minute, now.second);
  GbText name = GbText("备份") + stamp;
  // Attempt 1 adds nothing; attempt 3 adds _3 before the extension.
  if (attempt > 1) name.append("_").append(std::to_string(attempt));
  return name + ".oO";
}

BackupResult CompressFolder(const GbText& folder, const GbText& archive, const LocalDateTime& time,
                            const GbText& skip) {
  if (!IsFolder(folder)) return BackupResult::kFolderMissing;
  const std::optional<std::vector<FolderItem>> items = WalkFolder(folder, kMaxBackupItems);
  if (!items) {
    LogFailure("listing the data folder for a backup", folder);
    return BackupResult::kFailed;
  }
  const GbText partial = archive + ".part";
  DeleteFileAt(partial);  // left by a backup that was cut off
  std::optional<ZipWriter> writer = ZipWriter::Create(partial);
  if (!writer) {
    LogFailure("creating the backup archive", partial);
    return BackupResult::kFailed;
  }
  const ZipTime stamp{time.year, time.month, time.day, time.hour, time.minute, time.second};
  bool written = true;
  for (const FolderItem& item : *items) {
    const GbText path = folder + "\\" + item.name;
    // Only a file can be skipped, by its full path ignoring ASCII case; folders are always added.
    if (!item.isFolder && EqualsIgnoringAsciiCase(path, skip)) continue;
    const bool added = item.isFolder ? writer->AddFolder(item.name, stamp)
                                     : writer->AddFile(item.name, path, stamp);
    if (!added) {
      LogFailure("adding a file to the backup archive", path);
      written = false;
      break;
    }
  }
  written = written && writer->Finish();
  // Destroys the writer before the rename or the delete touches the partial file.
  writer.reset();
  if (written && RenameOver(partial, archive)) return BackupResult::kWritten;
  DeleteFileAt(partial);
  return BackupResult::kFailed;
}

}  // namespace quillo
