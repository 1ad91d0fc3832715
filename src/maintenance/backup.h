// Backup: the data folder's tree written into one ZIP archive.
#pragma once

#include "core/ports/event_loop.h"
#include "core/text/text.h"

namespace quillo {

inline constexpr char kBackupFolderName[] = "Quillo备份";

// "备份" + yyyyMMdd + the time as hhmmss (HHmmss on a 24-hour clock; 12-hour hours carry no
// AM/PM marker) + ".oO"; `attempt` 2, 3, ... adds "_2", "_3", ... for a second backup within the
// same second.
GbText BackupArchiveName(const LocalDateTime& now, bool hour24, int attempt = 1);

enum class BackupResult { kWritten, kFolderMissing, kFailed };

// Writes every file and folder under `folder` except the file `skip` (the running program, when
// the user keeps it there) into a new archive at `archive`. The archive is written under a
// temporary name and renamed only once complete: a failure leaves nothing behind.
BackupResult CompressFolder(const GbText& folder, const GbText& archive, const LocalDateTime& time,
                            const GbText& skip);

}  // namespace quillo
