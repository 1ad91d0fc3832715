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

// `inner` is `outer` itself or lies somewhere below it.
bool IsSameOrInside(const GbText& inner, const GbText& outer) {
  if (EqualsIgnoringAsciiCase(inner, outer)) return true;
  GbText prefix = outer;
  if (prefix.empty() || prefix.back() != '\\') prefix += '\\';
  return inner.size() > prefix.size() && EqualsIgnoringAsciiCase(inner.substr(0, prefix.size()), prefix) &&
         CharLengthAt(inner, prefix.size() - 1) == 1;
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
                            bool (*holdsData)(const GbText& folder)) {
  if (picked.empty() || picked == current) return {};
  MovePlan plan{MoveAction::kMove, picked};
  if (!EndsWithName(picked, kDefaultDataFolderName)) {
    if (picked.back() != '\\' || CharLengthAt(picked, picked.size() - 1) != 1) plan.newFolder += '\\';
    plan.newFolder += kDefaultDataFolderName;
  }
  // A copy never goes onto itself; picking the current folder's parent lands here too.
  if (EqualsIgnoringAsciiCase(plan.newFolder, current)) return {};
  if (IsSameOrInside(plan.newFolder, current)) return {MoveAction::kRefuse, plan.newFolder};
  if (EndsWithName(picked, kDefaultDataFolderName) && holdsData(plan.newFolder)) {
    plan.action = MoveAction::kAskFirst;
  }
  return plan;
}

bool CopyFolderVerified(const GbText& from, const GbText& to) {
  const std::optional<std::vector<FolderItem>> items = WalkFolder(from, kMaxItems);
  if (!items) {
    LogFailure("listing the data folder to move it", from);
    return false;
  }
  if (!CreateFolder(to)) return false;
  for (const FolderItem& item : *items) {
    const GbText source = from + "\\" + item.name;
    const GbText target = to + "\\" + item.name;
    const bool copied = item.isFolder ? CreateFolder(target) : CopyFileOver(source, target) && SameContent(source, target);
    if (!copied) {
      LogFailure("copying the data folder", source);
      return false;
    }
  }
  return true;
}

}  // namespace quillo
