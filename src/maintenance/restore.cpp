#include "maintenance/restore.h"

#include <algorithm>
#include <set>

#include "core/storage/data_folder.h"
#include "core/storage/diagnostic_log.h"
#include "core/storage/file.h"
#include "core/storage/file_tree.h"
#include "core/archive/zip_archive.h"

namespace quillo {
namespace {

constexpr const char* kStoreNames[] = {"Data.edb", "Data2.edb", "Data3.edb", "Icon.edb"};

// ASCII letters in capitals; the bytes of double-byte characters stay as they are.
GbText FoldAsciiCase(std::string_view text) {
  GbText folded(text);
  for (std::size_t pos = 0; pos < folded.size(); pos += CharLengthAt(folded, pos)) {
    if (folded[pos] >= 'a' && folded[pos] <= 'z' && CharLengthAt(folded, pos) == 1) folded[pos] -= 32;
  }
  return folded;
}

bool IsDeviceName(std::string_view part) {
  // The name before the first dot, without trailing spaces, names the device: "nul.txt" too.
  std::string base = FoldAsciiCase(part.substr(0, part.find('.')));
  while (!base.empty() && base.back() == ' ') base.pop_back();
  static const std::set<std::string> kDevices = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
  if (kDevices.count(base) != 0) return true;
  if (base.size() < 4 || (base.compare(0, 3, "COM") != 0 && base.compare(0, 3, "LPT") != 0)) return false;
  const std::string_view number = std::string_view(base).substr(3);
  // Windows takes the superscript digits ¹ ² ³ (GB18030 bytes) for port numbers too.
  static const std::set<std::string_view> kSuperscripts = {"\x81\x30\x86\x31", "\x81\x30\x85\x35",
                                                           "\x81\x30\x85\x36"};
  return (number.size() == 1 && number[0] >= '0' && number[0] <= '9') || kSuperscripts.count(number) != 0;
}

bool IsAllowedPart(std::string_view part) {
  if (part.empty() || part == "." || part == "..") return false;
  if (part.back() == '.' || part.back() == ' ') return false;
  if (IsDeviceName(part)) return false;
  for (std::size_t pos = 0; pos < part.size(); pos += CharLengthAt(part, pos)) {
    const auto byte = static_cast<unsigned char>(part[pos]);
    if (byte < 0x20 || std::string_view("<>:\"|?*/").find(part[pos]) != std::string_view::npos) {
      if (CharLengthAt(part, pos) == 1) return false;
    }
  }
  return true;
}

enum class MoveResult { kMoved, kPutBack, kPutBackFailed };

// Moves each staged file over its place in the data folder, keeping the file it replaces in
// the undo folder; on a failure puts everything back.
MoveResult MoveStagedFiles(const GbText& staging, const GbText& dataFolder, const GbText& undo,
                           const std::vector<GbText>& staged) {
  struct Moved {
    GbText name;
    bool replaced;
  };
  std::vector<Moved> moved;
  bool ok = CreateFolder(undo);
  bool putBack = true;
  for (const GbText& name : staged) {
    if (!ok) break;
    const GbText target = dataFolder + "\\" + name;
    const bool replaced = PathExists(target);
    if (replaced && !RenameOver(target, undo + "\\" + name)) {
      ok = false;
      break;
    }
    if (!RenameOver(staging + "\\" + name, target)) {
      if (replaced && !RenameOver(undo + "\\" + name, target)) {
        LogFailure("putting a file back after a failed restore", target);
        putBack = false;
      }
      ok = false;
      break;
    }
    moved.push_back({name, replaced});
  }
  if (ok) return MoveResult::kMoved;
  LogFailure("moving restored files into the data folder; putting the old ones back", dataFolder);
  for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
    const GbText target = dataFolder + "\\" + it->name;
    const bool back = it->replaced ? RenameOver(undo + "\\" + it->name, target) : DeleteFileAt(target);
    if (!back) {
      LogFailure("putting a file back after a failed restore", target);
      putBack = putBack && !it->replaced;  // a restored file left over loses nothing
    }
  }
  return putBack ? MoveResult::kPutBack : MoveResult::kPutBackFailed;
}

// The program's own files among `entries` as (entry, name in the data folder); every other
// entry's name goes to `skipped`. Nothing when two entries stand for one file.
std::optional<std::vector<std::pair<const ZipEntry*, GbText>>> OwnEntries(
    const std::vector<ZipEntry>& entries, std::vector<GbText>& skipped) {
  std::vector<std::pair<const ZipEntry*, GbText>> own;
  std::set<GbText> names;
  for (const ZipEntry& entry : entries) {
    const std::optional<GbText> name = entry.IsFolder() ? std::nullopt : OwnDataFileFor(entry.name);
    if (name) {
      if (!names.insert(*name).second) {
        LogFailure("restore refused an archive with two entries for one file", *name);
        return std::nullopt;
      }
      own.emplace_back(&entry, *name);
    } else if (!EqualsIgnoringAsciiCase(entry.name, kDiagnosticLogFileName + 1)) {
      // The log tells of the machine it was written on; it is not data to bring back.
      LogFailure("restore skipped an entry that is none of the program's files", entry.name);
      skipped.push_back(entry.name);
    }
  }
  return own;
}

bool Unpack(const ZipSource& source, const std::vector<std::pair<const ZipEntry*, GbText>>& own,
            const GbText& staging, const RestoreLimits& limits) {
  std::uint64_t declared = 0;
  for (const auto& [entry, name] : own) {
    declared += entry->size;
    if (declared > limits.maxBytes) {
      LogFailure("restore refused an archive beyond the size bound", std::to_string(declared));
      return false;
    }
  }
  for (const auto& [entry, name] : own) {
    std::optional<File> file = File::Open(staging + "\\" + name, FileMode::kCreateNew);
    if (!file) return false;
    std::uint64_t offset = 0;
    const bool read = ReadZipEntry(source, *entry, [&](const char* bytes, std::size_t size) {
      if (!file->WriteAt(offset, bytes, size)) return false;
      offset += size;
      return true;
    });
    if (!read || !file->Sync()) {
      LogFailure("restore found a damaged entry", entry->name);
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

std::optional<GbText> OwnDataFileFor(std::string_view entryName) {
  const std::optional<GbText> path = SafeEntryPath(entryName);
  if (!path) return std::nullopt;
  const DataFiles files = DataFilesIn("");
  const GbText* const own[] = {&files.settings,       &files.emoticons,      &files.groupStores[0],
                               &files.groupStores[1], &files.groupStores[2], &files.help};
  const GbText key = FoldAsciiCase(*path);
  for (const GbText* ownPath : own) {
    const GbText name = ownPath->substr(1);  // without the leading "\"
    if (FoldAsciiCase(name) == key) return name;
  }
  return std::nullopt;
}

GbText StagingFolderFor(const GbText& dataFolder) { return dataFolder + "~还原中"; }
GbText UndoFolderFor(const GbText& dataFolder) { return dataFolder + "~还原前"; }

RestoreOutcome RestoreArchive(const GbText& archive, const GbText& dataFolder,
                              const RestoreLimits& limits, const StoreCheck& storeOpens) {
  const GbText staging = StagingFolderFor(dataFolder);
  const GbText undo = UndoFolderFor(dataFolder);
  RestoreOutcome outcome;
  // An undo folder still there holds the only copy of files a restore could not put back (or
  // one cut off mid-move): it is never deleted here, and no restore runs until the user has it.
  if (PathExists(undo) && !RemoveFolder(undo)) {
    LogFailure("restore found the files of an earlier restore not put back", undo);
    outcome.keptUndoFolder = undo;
    return outcome;
  }
  DeleteFolderTree(staging);  // left by a restore that was cut off before moving anything

  std::optional<FileZipSource> source = FileZipSource::Open(archive);
  if (!source) return outcome;
  const std::optional<std::vector<ZipEntry>> entries = ReadZipDirectory(*source, limits.maxEntries);
  if (!entries) {
    LogFailure("restore could not read the archive's directory", archive);
    return outcome;
  }
  const auto own = OwnEntries(*entries, outcome.skipped);
  if (!own || own->empty()) {
    if (own) LogFailure("restore found none of the program's files in the archive", archive);
    return outcome;
  }
  bool staged = CreateFolder(staging) && Unpack(*source, *own, staging, limits);
  for (const char* store : kStoreNames) {
    if (!staged) break;
    const GbText path = staging + "\\" + store;
    if (PathExists(path) && !storeOpens(path)) {
      LogFailure("restore found a record store that does not open", store);
      staged = false;
    }
  }
  std::vector<GbText> names;
  for (const auto& item : *own) names.push_back(item.second);
  const MoveResult moved = staged ? MoveStagedFiles(staging, dataFolder, undo, names) : MoveResult::kPutBack;
  DeleteFolderTree(staging);
  if (moved == MoveResult::kPutBackFailed) {
    outcome.keptUndoFolder = undo;
  } else {
    DeleteFolderTree(undo);
  }
  outcome.restored = moved == MoveResult::kMoved;
  return outcome;
}

}  // namespace quillo
