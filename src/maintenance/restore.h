// Restore: the program's own files from an archive brought into the data folder, all or nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "core/text/text.h"

namespace quillo {

// The path an archive entry names inside the data folder ("sub\\name", without a final "\"),
// or nothing when it would land elsewhere or cannot be a Windows file name: an absolute path, a
// drive, a ".." step, a "/" (a separator on Windows too), a device name (CON, NUL, COM1, COM¹,
// ...), a stream (":"), characters Windows refuses, or a name ending in a dot or space (Windows
// would silently drop them).
std::optional<GbText> SafeEntryPath(std::string_view entryName);

// The name of the data folder's own file an archive entry stands for ("Data.edb", "Set up.ini",
// ...; letter case as the program writes it), or nothing for any other entry: a restore brings
// back nothing else.
std::optional<GbText> OwnDataFileFor(std::string_view entryName);

struct RestoreLimits {
  std::uint64_t maxBytes = std::uint64_t{1} << 30;  // unpacked, all entries together
  std::size_t maxEntries = 10000;
};

// Checks that the staged store at `path` opens; the restore is refused otherwise.
using StoreCheck = std::function<bool(const GbText& path)>;

struct RestoreOutcome {
  bool restored = false;
  std::vector<GbText> skipped;  // entries left out: no files of the program's own
  // Set when replaced files could not be put back (or were left by an earlier such restore):
  // the folder that holds their only copy, which is kept.
  GbText keptUndoFolder;
};

// Unpacks the program's own files of `archive` into a staging folder beside `dataFolder`,
// checking every name, the total size and count, every CRC, and that each record store among
// the files opens (`storeOpens`); only then moves the files over those of `dataFolder`, putting
// the replaced ones back if a move fails. Files the archive lacks are left alone; other entries
// are skipped. Not restored, with the data folder as it was, on any failure or when the archive
// holds none of the program's files.
RestoreOutcome RestoreArchive(const GbText& archive, const GbText& dataFolder,
                              const RestoreLimits& limits, const StoreCheck& storeOpens);

// The staging folders beside the data folder.
GbText StagingFolderFor(const GbText& dataFolder);
GbText UndoFolderFor(const GbText& dataFolder);

}  // namespace quillo
