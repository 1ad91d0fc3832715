#include "maintenance/restore.h"

#include <algorithm>
#include <set>

#include "core/storage/diagnostic_log.h"
#include "core/storage/file.h"
#include "core/storage/file_tree.h"
#include "core/archive/zip_archive.h"

namespace quillo {
namespace {

constexpr const char* kStoreNames[] = {"Data.edb", "Data2.edb", "Data3.edb", "Icon.edb"};

bool IsDeviceName(std::string_view part) {
  // The name before the first dot, without trailing spaces, names the device: "nul.txt" too.
  std::string base(part.substr(0, part.find('.')));
  while (!base.empty() && base.back() == ' ') base.pop_back();
  std::transform(base.begin(), base.end(), base.begin(),
                 [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
  static const std::set<std::string> kDevices = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
  if (kDevices.count(base) != 0) return true;
  return base.size() == 4 && (base.compare(0, 3, "COM") == 0 || base.compare(0, 3, "LPT") == 0) &&
         base[3] >= '0' && base[3] <= '9';
}

bool IsAllowedPart(std::string_view part) {
  if (part.empty() || part == "." || part == "..") return false;
  if (part.back() == '.' || part.back() == ' ') return false;
  if (IsDeviceName(part)) return false;
  for (std::size_t pos = 0; pos < part.size(); pos += CharLengthAt(part, pos)) {
    const auto byte = static_cast<unsigned char>(part[pos]);
    if (byte < 0x20 || std::string_view("<>:\"|?*").find(part[pos]) != std::string_view::npos) {
      if (CharLengthAt(part, pos) == 1) return false;
    }
  }
  return true;
}

// Moves each staged file over its place in the data folder, keeping the file it replaces in
// the undo folder; on a failure puts everything back.
bool MoveStagedFiles(const GbText& staging, const GbText& dataFolder, const GbText& undo,
                     const std::vector<FolderItem>& staged) {
  struct Moved {
    GbText relative;
    bool replaced;
  };
  std::vector<Moved> moved;
  bool ok = CreateFolder(undo);
  for (const FolderItem& item : staged) {
    if (!ok) break;
    const GbText target = dataFolder + "\\" + item.name;
    if (item.isFolder) {
      ok = CreateFolders(dataFolder, item.name) && CreateFolders(undo, item.name);
      continue;
    }
    const bool replaced = PathExists(target);
    if (replaced && !RenameOver(target, undo + "\\" + item.name)) {
      ok = false;
      break;
    }
    if (!RenameOver(staging + "\\" + item.name, target)) {
      if (replaced) RenameOver(undo + "\\" + item.name, target);
      ok = false;
      break;
    }
    moved.push_back({item.name, replaced});
  }
  if (!ok) {
    LogFailure("moving restored files into the data folder; putting the old ones back", dataFolder);
    for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
      const GbText target = dataFolder + "\\" + it->relative;
      const bool back = it->replaced ? RenameOver(undo + "\\" + it->relative, target) : DeleteFileAt(target);
      if (!back) LogFailure("putting a file back after a failed restore", target);
    }
  }
  return ok;
}

bool Unpack(const ZipSource& source, const std::vector<ZipEntry>& entries, const GbText& staging,
            const RestoreLimits& limits) {
  std::uint64_t declared = 0;
  std::set<GbText> names;
  std::vector<GbText> paths;
  for (const ZipEntry& entry : entries) {
    const std::optional<GbText> path = SafeEntryPath(entry.name);
    if (!path) {
      LogFailure("restore refused an entry that leaves the data folder", entry.name);
      return false;
    }
    // Windows names ignore letter case: two entries for one file make the outcome ambiguous.
    GbText key = *path;
    std::transform(key.begin(), key.end(), key.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
    if (!entry.IsFolder() && !names.insert(key).second) return false;
    declared += entry.size;
    if (declared > limits.maxBytes) {
      LogFailure("restore refused an archive beyond the size bound", std::to_string(declared));
      return false;
    }
    paths.push_back(*path);
  }
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const ZipEntry& entry = entries[i];
    const GbText& path = paths[i];
    if (entry.IsFolder()) {
      if (!CreateFolders(staging, path)) return false;
      continue;
    }
    const std::size_t slash = FindLastAsciiChar(path, '\\');
    if (slash != 0 && !CreateFolders(staging, path.substr(0, slash - 1))) return false;
    std::optional<File> file = File::Open(staging + "\\" + path, FileMode::kCreateNew);
    if (!file) return false;
    std::uint64_t offset = 0;
    const bool read = ReadZipEntry(source, entry, [&](const char* bytes, std::size_t size) {
      if (!file->WriteAt(offset, bytes, size)) return false;
      offset += size;
      return true;
    });
    if (!read || !file->Sync()) {
      LogFailure("restore found a damaged entry", entry.name);
      return false;
    }
  }
  return true;
}

}  // namespace

std::optional<GbText> SafeEntryPath(std::string_view entryName) {
  GbText name(entryName);
  while (!name.empty() && name.back() == '\\' && CharLengthAt(name, name.size() - 1) == 1) {
    name.pop_back();  // a folder entry
  }
  if (name.empty() || name.front() == '\\') return std::nullopt;
  const std::vector<GbText> parts = SplitAtAscii(name, '\\');
  for (const GbText& part : parts) {
    if (!IsAllowedPart(part)) return std::nullopt;
  }
  return name;
}

GbText StagingFolderFor(const GbText& dataFolder) { return dataFolder + "~还原中"; }
GbText UndoFolderFor(const GbText& dataFolder) { return dataFolder + "~还原前"; }

bool RestoreArchive(const GbText& archive, const GbText& dataFolder, const RestoreLimits& limits,
                    const StoreCheck& storeOpens) {
  const GbText staging = StagingFolderFor(dataFolder);
  const GbText undo = UndoFolderFor(dataFolder);
  // Left over by a restore that was cut off: the data folder itself was never half-replaced
  // except during the moves, and those are undone from `undo` before it is removed.
  DeleteFolderTree(staging);
  DeleteFolderTree(undo);

  std::optional<FileZipSource> source = FileZipSource::Open(archive);
  if (!source) return false;
  const std::optional<std::vector<ZipEntry>> entries = ReadZipDirectory(*source, limits.maxEntries);
  if (!entries) {
    LogFailure("restore could not read the archive's directory", archive);
    return false;
  }
  bool restored = CreateFolder(staging) && Unpack(*source, *entries, staging, limits);
  for (const char* store : kStoreNames) {
    if (!restored) break;
    const GbText path = staging + "\\" + store;
    if (PathExists(path) && !storeOpens(path)) {
      LogFailure("restore found a record store that does not open", store);
      restored = false;
    }
  }
  std::optional<std::vector<FolderItem>> staged;
  if (restored) staged = WalkFolder(staging, limits.maxEntries + 1);
  restored = restored && staged && MoveStagedFiles(staging, dataFolder, undo, *staged);
  DeleteFolderTree(staging);
  DeleteFolderTree(undo);
  return restored;
}

}  // namespace quillo
