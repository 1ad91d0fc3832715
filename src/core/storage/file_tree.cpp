/*
 * Walks, copies, creates and deletes folder trees using the file layer's one-level calls.
 * WalkFolder recurses with a depth budget and an item cap, sorting each listing so parents precede
 * their contents in byte order. CopyFileOver copies through a ".copying" file and a rename.
 * DeleteFolderTree refuses any path that IsDriveRoot accepts.
 */
#include "core/storage/file_tree.h"

#include <algorithm>

namespace quillo {
namespace {

constexpr std::size_t kCopyChunk = 1 << 20;

bool Walk(const GbText& folder, const GbText& prefix, std::size_t maxItems, int depthLeft,
          std::vector<FolderItem>& items) {
  // With maxDepth 0 the top folder is listed, but any subfolder recurses with -1 and fails the
  // whole walk.
  if (depthLeft < 0) return false;
  std::optional<std::vector<FolderItem>> listed = ListFolder(folder);
  if (!listed) return false;
  std::sort(listed->begin(), listed->end(),
            [](const FolderItem& a, const FolderItem& b) { return a.name < b.name; });
  for (const FolderItem& item : *listed) {
    // Checked before each push, so exactly maxItems entries fit and one more fails.
    if (items.size() >= maxItems) return false;
    const GbText relative = prefix + item.name;
    items.push_back({relative, item.isFolder});
    if (item.isFolder &&
        !Walk(folder + "\\" + item.name, relative + "\\", maxItems, depthLeft - 1, items)) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::optional<std::vector<FolderItem>> WalkFolder(std::string_view folder, std::size_t maxItems,
                                                  int maxDepth) {
  std::vector<FolderItem> items;
  if (!Walk(GbText(folder), "", maxItems, maxDepth, items)) return std::nullopt;
  return items;
}

bool CopyFileOver(std::string_view from, std::string_view to) {
  std::optional<File> source = File::Open(from, FileMode::kRead);
  if (!source) return false;
  const std::optional<std::uint64_t> size = source->Size();
  if (!size) return false;
  const GbText temporary = GbText(to) + ".copying";
  // Removed first because kCreateNew fails on an existing file.
  DeleteFileAt(temporary);  // left by a copy that was cut off
  std::optional<File> target = File::Open(temporary, FileMode::kCreateNew);
  if (!target) return false;
  std::string buffer(kCopyChunk, '\0');
  bool copied = true;
  for (std::uint64_t done = 0; copied && done < *size;) {
    // For 2.5 MiB this takes 1 MiB, 1 MiB, then 0.5 MiB; an empty source skips the loop.
    const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), *size - done));
    copied = source->ReadAt(done, buffer.data(), take) && target->WriteAt(done, buffer.data(), take);
    done += take;
  }
  // The data reaches the device before the rename makes it visible at `to`.
  copied = copied && target->Sync();
  target->Close();
  if (copied && RenameOver(temporary, to)) return true;
  // On any failure only the temporary file is removed; `to` keeps its old contents.
  DeleteFileAt(temporary);
  return false;
}

bool CreateFolders(std::string_view base, std::string_view relative) {
  GbText path(base);
  for (const GbText& part : SplitAtAscii(relative, '\\')) {
    if (part.empty()) continue;
    path += "\\" + part;
    if (!CreateFolder(path)) return false;
  }
  return true;
}

bool DeleteFolderTree(std::string_view folder) {
  if (IsDriveRoot(folder)) return false;
  std::optional<std::vector<FolderItem>> items = ListFolder(folder);
  // An unreadable folder counts as deleted only when it no longer exists.
  if (!items) return !PathExists(folder);
  bool deleted = true;
  for (const FolderItem& item : *items) {
    const GbText path = GbText(folder) + "\\" + item.name;
    // `deleted` comes last so every item is tried even after a failure.
    deleted = (item.isFolder ? DeleteFolderTree(path) : DeleteFileAt(path)) && deleted;
  }
  return RemoveFolder(folder) && deleted;
}

bool IsDriveRoot(std::string_view path) {
  while (!path.empty() && (path.back() == '\\' || path.back() == '/')) path.remove_suffix(1);
  if (path.empty()) return true;
  if (path.size() == 2 && path[1] == ':') return true;
  if (path.size() > 2 && path.substr(0, 2) == "\\\\") {
    // "\\server\share" is the root of a network share; one more "\" makes a folder in it.
    const std::vector<GbText> parts = SplitAtAscii(path.substr(2), '\\');
    // "\\server\share\" loses its final separator and splits into two parts, so it is a root;
    // "\\server\share\docs" gives three and is not.
    return parts.size() <= 2;
  }
  return false;
}

}  // namespace quillo
