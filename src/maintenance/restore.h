// Restore: an archive's files brought into the data folder, all or nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "core/text/text.h"

namespace quillo {

// The path an archive entry names inside the data folder ("sub\\name", without a final "\"),
// or nothing when it would land elsewhere or cannot be a Windows file name: an absolute path, a
// drive, a ".." step, a device name (CON, NUL, COM1, ...), a stream (":"), characters Windows
// refuses, or a name ending in a dot or space (Windows would silently drop them).
std::optional<GbText> SafeEntryPath(std::string_view entryName);

struct RestoreLimits {
  std::uint64_t maxBytes = std::uint64_t{1} << 30;  // unpacked, all entries together
  std::size_t maxEntries = 10000;
};

// Checks that the staged store at `path` opens; the restore is refused otherwise.
using StoreCheck = std::function<bool(const GbText& path)>;

// Unpacks `archive` into a staging folder beside `dataFolder`, checking every name, the total
// size and count, every CRC, and that each record store among the files opens (`storeOpens`);
// only then moves the files over those of `dataFolder`, putting the replaced ones back if a move
// fails. Files the archive lacks are left alone. False, with the data folder as it was, on any
// failure.
bool RestoreArchive(const GbText& archive, const GbText& dataFolder, const RestoreLimits& limits,
                    const StoreCheck& storeOpens);

// The staging folders beside the data folder.
GbText StagingFolderFor(const GbText& dataFolder);
GbText UndoFolderFor(const GbText& dataFolder);

}  // namespace quillo
