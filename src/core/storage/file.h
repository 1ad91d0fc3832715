// Files by GB18030 path. Paths use "\" as the separator, as on Windows; the native build maps
// them onto the host's file system. Implemented once per platform.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/text.h"

namespace quillo {

enum class FileMode {
  kRead,        // existing file, read only
  kReadWrite,   // existing file, read and write
  kCreateNew,   // new file, read and write; fails when the file exists
};

// An open file; move-only, closed by its destructor. Other handles may read, write, rename or
// delete the same file while it is open.
class File {
 public:
  File() = default;
  ~File();
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  static std::optional<File> Open(std::string_view path, FileMode mode);

  bool IsOpen() const { return handle_ != kInvalid; }
  std::optional<std::uint64_t> Size() const;
  // Reads exactly `size` bytes at `offset`; false on a short read or an error.
  bool ReadAt(std::uint64_t offset, void* buffer, std::size_t size) const;
  bool WriteAt(std::uint64_t offset, const void* buffer, std::size_t size);
  bool Truncate(std::uint64_t size);
  // Returns once everything written so far is on the storage device.
  bool Sync();
  void Close();

 private:
  static constexpr std::intptr_t kInvalid = -1;
  std::intptr_t handle_ = kInvalid;
};

// True for files and folders alike.
bool PathExists(std::string_view path);
bool IsFolder(std::string_view path);
// Creates one folder level; true when the folder exists afterwards.
bool CreateFolder(std::string_view path);
std::optional<std::string> ReadWholeFile(std::string_view path);
// Writes `bytes` to a temporary file beside `path`, syncs it and renames it over `path`, so a
// crash leaves either the old or the new file.
bool WriteFileAtomically(std::string_view path, std::string_view bytes);
// Renames `from` over `to` in one step (the target is replaced if it exists).
bool RenameOver(std::string_view from, std::string_view to);
bool DeleteFileAt(std::string_view path);

// A file or folder as its volume knows it: the same for every path that leads to it (a link,
// a junction, a substituted drive, a short name).
struct FileIdentity {
  std::uint64_t volume = 0;
  std::uint64_t index = 0;
  bool operator==(const FileIdentity&) const = default;
};
// Nothing when the path leads nowhere or cannot be opened.
std::optional<FileIdentity> IdentityOf(std::string_view path);

// What a rewrite of a file changes: its size and its last write time (in the system's units).
struct FileStamp {
  std::uint64_t size = 0;
  std::int64_t writeTime = 0;
  bool operator==(const FileStamp&) const = default;
};
// Nothing when the path leads nowhere or is a folder.
std::optional<FileStamp> StampOf(std::string_view path);

// Maintenance: listing and removing folders, for backup, restore and moving the data folder.
struct FolderItem {
  GbText name;
  bool isFolder = false;
};
// The folder's files and subfolders ("." and ".." left out), in no particular order; nothing
// when the folder cannot be read. A link is listed as a file and never followed as a folder.
std::optional<std::vector<FolderItem>> ListFolder(std::string_view path);
// Removes a folder that holds nothing; false when it holds something or cannot be removed.
bool RemoveFolder(std::string_view path);

}  // namespace quillo
