// Folder trees: walking, copying and deleting them, one file at a time, with the file layer.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "core/storage/file.h"
#include "core/text/text.h"

namespace quillo {

// Every file and folder under `folder`, by path relative to it ("sub\\name"), parents before
// their contents, names in byte order. Nothing when a folder cannot be read, the tree is deeper
// than `maxDepth` or holds more than `maxItems`.
std::optional<std::vector<FolderItem>> WalkFolder(std::string_view folder, std::size_t maxItems,
                                                  int maxDepth = 32);

// Copies a file in pieces to a temporary file beside `to`, then renames it over `to`.
bool CopyFileOver(std::string_view from, std::string_view to);

// Creates `folder` and any missing parents below an existing `base` ("base\\a\\b" for "a\\b").
bool CreateFolders(std::string_view base, std::string_view relative);

// Deletes the folder with everything in it; true when it is gone.
bool DeleteFolderTree(std::string_view folder);

// "C:\\", "C:" and "\\\\server\\share" with or without a final "\\": folders that are never
// deleted or moved away.
bool IsDriveRoot(std::string_view path);

}  // namespace quillo
