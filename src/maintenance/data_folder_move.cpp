#include "maintenance/data_folder_move.h"

#include <algorithm>

#include "core/storage/data_folder.h"
#include "core/storage/diagnostic_log.h"
#include "core/storage/file.h"
#include "core/storage/file_tree.h"

namespace quillo {
namespace {

constexpr std::size_t kMaxItems = 100000;
constexpr std::size_t kCompareChunk = 1 << 20;

bool EndsWithName(const GbText& path, std::string_view name) {
  return path.size() >= name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0;
}

// `inner` is `outer` itself or lies somewhere below it, by the paths' text.
bool IsSameOrInsideByName(const GbText& inner, const GbText& outer) {
  if (EqualsIgnoringAsciiCase(inner, outer)) return true;
  GbText prefix = outer;
  if (prefix.empty() || prefix.back() != '\\') prefix += '\\';
  return inner.size() > prefix.size() && EqualsIgnoringAsciiCase(inner.substr(0, prefix.size()), prefix) &&
         CharLengthAt(inner, prefix.size() - 1) == 1;
}

// `inner` is `outer` itself or lies below it by the folders the system opens: some folder on
// the way up from `inner` is `outer`, reached through a link, a junction, a substituted drive
// or a short name as well as by its own path.
bool IsSameOrInside(const GbText& inner, const GbText& outer) {
  if (IsSameOrInsideByName(inner, outer)) return true;
  const std::optional<FileIdentity> outerIdentity = IdentityOf(outer);
  if (!outerIdentity) return false;
  for (GbText folder = inner;;) {
    if (IdentityOf(folder) == outerIdentity) return true;
    const std::size_t separator = FindLastAsciiChar(folder, '\\');  // 1-based
    if (separator <= 1 || separator == folder.size()) return false;  // a root
    // From a folder on a drive's root up to the root itself, never to the bare drive letter
    // (which names the drive's current folder).
    folder.resize(folder[separator - 2] == ':' ? separator : separator - 1);
  }
}

bool SameContent(const GbText& a, const GbText& b) {
  std::optional<File> first = File::Open(a, FileMode::kRead);
  std::optional<File> second = File::Open(b, FileMode::kRead);
  if (!first || !second) return false;
  const std::optional<std::uint64_t> size = first->Size();
  if (!size || second->Size() != size) return false;
  std::string left(kCompareChunk, '\0'), right(kCompareChunk, '\0');
  for (std::uint64_t done = 0; done < *size;) {
    const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(kCompareChunk, *size - done));
    if (!first->ReadAt(done, left.data(), take) || !second->ReadAt(done, right.data(), take)) return false;
    if (left.compare(0, take, right, 0, take) != 0) return false;
    done += take;
  }
  return true;
}

}  // namespace

MovePlan PlanDataFolderMove(const GbText& current, const GbText& picked,
                            FolderContents (*contentsOf)(const GbText& folder)) {
  if (picked.empty() || picked == current) return {};
  MovePlan plan{MoveAction::kMove, picked};
  if (!EndsWithName(picked, kDefaultDataFolderName)) {
    if (picked.back() != '\\' || CharLengthAt(picked, picked.size() - 1) != 1) plan.newFolder += '\\';
    plan.newFolder += kDefaultDataFolderName;
  }
  // A copy never goes onto itself; picking the current folder's parent lands here too.
  if (EqualsIgnoringAsciiCase(plan.newFolder, current)) return {};
  if (IsSameOrInside(plan.newFolder, current)) return {MoveAction::kRefuse, plan.newFolder};
  const FolderContents contents = contentsOf(plan.newFolder);
  if (contents == FolderContents::kOther) {
    plan.action = MoveAction::kRefuseTaken;
  } else if (EndsWithName(picked, kDefaultDataFolderName) && contents == FolderContents::kData) {
    plan.action = MoveAction::kAskFirst;
  }
  return plan;
}

FolderContents FolderContentsOf(const GbText& folder) {
  if (PathExists(folder + "\\Data.edb")) return FolderContents::kData;
  if (!PathExists(folder)) return FolderContents::kNothing;
  const std::optional<std::vector<FolderItem>> items = ListFolder(folder);
  return items && items->empty() ? FolderContents::kNothing : FolderContents::kOther;
}

std::optional<std::vector<FolderItem>> CopyFolderVerified(const GbText& from, const GbText& to) {
  std::optional<std::vector<FolderItem>> items = WalkFolder(from, kMaxItems);
  if (!items) {
    LogFailure("listing the data folder to move it", from);
    return std::nullopt;
  }
  if (!CreateFolder(to)) return std::nullopt;
  for (const FolderItem& item : *items) {
    const GbText source = from + "\\" + item.name;
    const GbText target = to + "\\" + item.name;
    const bool copied = item.isFolder ? CreateFolder(target) : CopyFileOver(source, target) && SameContent(source, target);
    if (!copied) {
      LogFailure("copying the data folder", source);
      return std::nullopt;
    }
  }
  return items;
}

bool DeleteCopiedItems(const GbText& folder, const std::vector<FolderItem>& items) {
  bool deleted = true;
  // Contents before their parents; a folder that gained something stays.
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    const GbText path = folder + "\\" + it->name;
    if (!(it->isFolder ? RemoveFolder(path) : DeleteFileAt(path))) {
      LogFailure("deleting a moved item from the old data folder", path);
      deleted = false;
    }
  }
  return RemoveFolder(folder) && deleted;
}

}  // namespace quillo
