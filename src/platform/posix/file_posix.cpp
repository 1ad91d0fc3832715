// Files on POSIX systems. GB18030 paths with "\" separators become UTF-8 paths with "/".
#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <set>
#include <string>
#include <utility>

#include "core/storage/file.h"
#include "core/storage/file_retry.h"
#include "platform/posix/file_fault.h"

namespace quillo {
namespace {

// Writes and renames still to go before the simulated crash. 0 or less means none is armed.
// CrashAfterFileOperations sets it and CrashDue counts it down.
std::atomic<long> operationsBeforeCrash{0};

// True when the current operation is the one chosen to crash.
bool CrashDue() {
  long left = operationsBeforeCrash.load();
  if (left <= 0) return false;
  operationsBeforeCrash.store(left - 1);
  // Example: after CrashAfterFileOperations(3), the first two calls store 2 and then 1 and return
  // false. The third sees 1, stores 0 and returns true. Every later call sees 0 and returns false,
  // so only one operation crashes.
  return left == 1;
}

std::atomic<std::int64_t> busyUntil{0};  // steady-clock milliseconds
std::atomic<bool> refuseRenamingOverOpen{false};
std::atomic<long> renamesTried{0};
std::mutex refusedRenameFolderMutex;
std::string refusedRenameFolder;  // native path; empty: none
std::mutex openFilesMutex;
// A multiset because one file may be open through several Files at once. Open adds one entry and
// Close removes one, so each handle counts once.
std::multiset<std::pair<dev_t, ino_t>> openFiles;

std::int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

bool HeldBusy() { return NowMs() < busyUntil.load(); }

// Matches by device and inode, so a File opened under another name of the same file still counts.
// A path that does not exist is never open.
bool IsOpenHere(const std::string& nativePath) {
  struct stat info;
  if (::stat(nativePath.c_str(), &info) != 0) return false;
  std::lock_guard lock(openFilesMutex);
  return openFiles.count({info.st_dev, info.st_ino}) != 0;
}

// A "\" byte is a separator only where it stands as a whole character: the trail byte of a
// double-byte character may be 0x5C too.
std::string NativePath(std::string_view path) {
  GbText slashed(path);
  for (std::size_t pos = 0; pos < slashed.size(); pos += CharLengthAt(slashed, pos)) {
    if (slashed[pos] == '\\') slashed[pos] = '/';
  }
  return GbToUtf8(slashed);
}

// "a/b/c.txt" gives "a/b", a bare name gives "." and "/x" gives "/", so SyncFolder always gets a
// folder to open.
std::string ParentFolder(const std::string& nativePath) {
  std::size_t slash = nativePath.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return nativePath.substr(0, slash);
}

// Makes a rename or a new file in `folder` durable.
bool SyncFolder(const std::string& folder) {
  // With O_DIRECTORY the open fails on anything but a folder.
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced;
}

// Loops because pwrite may store fewer bytes than asked, and each pass moves the buffer and offset
// on by what was written. EINTR repeats the same slice. Any other error returns false, possibly
// after part was written.
bool WriteAll(int fd, std::uint64_t offset, const char* bytes, std::size_t size) {
  while (size > 0) {
    ssize_t written = ::pwrite(fd, bytes, size, static_cast<off_t>(offset));
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes += written;
    offset += static_cast<std::uint64_t>(written);
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

bool IsRefusedRenameFolder(const std::string& folder) {
  std::lock_guard lock(refusedRenameFolderMutex);
  return !refusedRenameFolder.empty() && folder == refusedRenameFolder;
}

bool RenameDurably(const std::string& from, const std::string& to) {
  // A rename counts toward the crash too. The process ends before renaming, so the target keeps
  // its old content and the source stays.
  if (CrashDue()) _exit(1);
  // Every attempt, retries included, counts in renamesTried and checks the simulated faults before
  // the real rename. The busy hold answers kBusy, and both refusals answer kFailed.
  const bool renamed = RetryWhileBusy([&] {
    renamesTried.fetch_add(1);
    if (HeldBusy()) return FileAttempt::kBusy;
    if (refuseRenamingOverOpen.load() && IsOpenHere(to)) return FileAttempt::kFailed;
    if (IsRefusedRenameFolder(ParentFolder(to))) return FileAttempt::kFailed;
    return ::rename(from.c_str(), to.c_str()) == 0 ? FileAttempt::kDone : FileAttempt::kFailed;
  });
  // Syncing the target's folder makes the new entry durable. A rename whose folder sync fails
  // still reports false.
  return renamed && SyncFolder(ParentFolder(to));
}

}  // namespace

void CrashAfterFileOperations(long operations) { operationsBeforeCrash.store(operations); }

void HoldFilesBusyFor(int milliseconds) {
  // A duration of 0 or less clears the hold instead of setting a deadline.
  busyUntil.store(milliseconds > 0 ? NowMs() + milliseconds : 0);
}

void RefuseRenamingOverOpenFiles(bool refuse) { refuseRenamingOverOpen.store(refuse); }

void RefuseRenamesInto(std::string_view folder) {
  std::lock_guard lock(refusedRenameFolderMutex);
  // Kept in native form so it compares, by exact equality, with ParentFolder of a native rename
  // target.
  refusedRenameFolder = folder.empty() ? std::string() : NativePath(folder);
}

long RenamesTried() { return renamesTried.load(); }

File::~File() { Close(); }

// The source is left with kInvalid, so its destructor's Close does nothing, and the openFiles
// entry stays counted once.
File::File(File&& other) noexcept : handle_(other.handle_) { other.handle_ = kInvalid; }

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    // Closes the old handle first, removing its openFiles entry, before taking over the other
    // one's.
    Close();
    handle_ = other.handle_;
    other.handle_ = kInvalid;
  }
  return *this;
}

std::optional<File> File::Open(std::string_view path, FileMode mode) {
  // O_CLOEXEC keeps the descriptor from child processes. For kCreateNew, O_EXCL fails when the
  // path already exists, and mode 0644 applies only when the file is created.
  int flags = O_CLOEXEC;
  switch (mode) {
    case FileMode::kRead:
      flags |= O_RDONLY;
      break;
    case FileMode::kReadWrite:
      flags |= O_RDWR;
      break;
    case FileMode::kCreateNew:
      flags |= O_RDWR | O_CREAT | O_EXCL;
      break;
  }
  const std::string native = NativePath(path);
  int fd = -1;
  RetryWhileBusy([&] {
    if (HeldBusy()) return FileAttempt::kBusy;
    fd = ::open(native.c_str(), flags, 0644);
    return fd >= 0 ? FileAttempt::kDone : FileAttempt::kFailed;
  });
  if (fd < 0) return std::nullopt;
  File file;
  // handle_ is set before the check below, so a folder or other non-regular file opened here is
  // closed by the destructor when nullopt is returned.
  file.handle_ = fd;
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  std::lock_guard lock(openFilesMutex);
  openFiles.insert({info.st_dev, info.st_ino});
  return file;
}

std::optional<std::uint64_t> File::Size() const {
  struct stat info;
  if (::fstat(static_cast<int>(handle_), &info) != 0) return std::nullopt;
  return static_cast<std::uint64_t>(info.st_size);
}

bool File::ReadAt(std::uint64_t offset, void* buffer, std::size_t size) const {
  char* bytes = static_cast<char*>(buffer);
  while (size > 0) {
    ssize_t read = ::pread(static_cast<int>(handle_), bytes, size, static_cast<off_t>(offset));
    if (read < 0 && errno == EINTR) continue;
    // A return of 0 means the file ended before `size` bytes, so reading past the end fails rather
    // than filling with zeros.
    if (read <= 0) return false;
    bytes += read;
    offset += static_cast<std::uint64_t>(read);
    size -= static_cast<std::size_t>(read);
  }
  return true;
}

bool File::WriteAt(std::uint64_t offset, const void* buffer, std::size_t size) {
  const char* bytes = static_cast<const char*>(buffer);
  // The write chosen to crash stores only its first half (4096 bytes gives 2048, 1 gives 0). _exit
  // then ends the process without destructors or flushing, leaving a torn write.
  if (CrashDue()) {
    WriteAll(static_cast<int>(handle_), offset, bytes, size / 2);
    _exit(1);
  }
  return WriteAll(static_cast<int>(handle_), offset, bytes, size);
}

bool File::Truncate(std::uint64_t size) {
  return ::ftruncate(static_cast<int>(handle_), static_cast<off_t>(size)) == 0;
}

bool File::Sync() { return ::fdatasync(static_cast<int>(handle_)) == 0; }

void File::Close() {
  if (handle_ == kInvalid) return;
  struct stat info;
  if (::fstat(static_cast<int>(handle_), &info) == 0) {
    std::lock_guard lock(openFilesMutex);
    auto open = openFiles.find({info.st_dev, info.st_ino});
    // Erasing by iterator removes one entry, leaving other Files of the same file counted. When
    // fstat fails, the entry stays.
    if (open != openFiles.end()) openFiles.erase(open);
  }
  ::close(static_cast<int>(handle_));
  handle_ = kInvalid;
}

bool PathExists(std::string_view path) {
  struct stat info;
  return ::stat(NativePath(path).c_str(), &info) == 0;
}

std::optional<FileIdentity> IdentityOf(std::string_view path) {
  struct stat info;
  if (::stat(NativePath(path).c_str(), &info) != 0) return std::nullopt;
  return FileIdentity{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

std::optional<FileStamp> StampOf(std::string_view path) {
  struct stat info;
  // Folders get no stamp. The time is in nanoseconds: 2 s and 5 ns gives 2000000005.
  if (::stat(NativePath(path).c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return std::nullopt;
  return FileStamp{static_cast<std::uint64_t>(info.st_size),
                   static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

bool IsFolder(std::string_view path) {
  struct stat info;
  return ::stat(NativePath(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool CreateFolder(std::string_view path) {
  if (::mkdir(NativePath(path).c_str(), 0755) == 0) return true;
  // A folder already at the path counts as success, but a file there does not.
  return errno == EEXIST && IsFolder(path);
}

std::optional<std::string> ReadWholeFile(std::string_view path) {
  std::optional<File> file = File::Open(path, FileMode::kRead);
  if (!file) return std::nullopt;
  std::optional<std::uint64_t> size = file->Size();
  if (!size) return std::nullopt;
  // The size is read once. If the file shrinks before ReadAt, the read fails.
  std::string bytes(static_cast<std::size_t>(*size), '\0');
  if (!file->ReadAt(0, bytes.data(), bytes.size())) return std::nullopt;
  return bytes;
}

bool WriteFileAtomically(std::string_view path, std::string_view bytes) {
  std::string target = NativePath(path);
  // The temporary sits beside the target so that the rename stays within one folder, and mkostemp
  // fills the X's in place.
  std::string temporary = target + ".XXXXXX";
  int fd = -1;
  RetryWhileBusy([&] {
    if (HeldBusy()) return FileAttempt::kBusy;
    fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    return fd >= 0 ? FileAttempt::kDone : FileAttempt::kFailed;
  });
  if (fd < 0) return false;
  bool written =
      WriteAll(fd, 0, bytes.data(), bytes.size()) && ::fchmod(fd, 0644) == 0 && ::fsync(fd) == 0;
  written = ::close(fd) == 0 && written;
  if (written && RenameDurably(temporary, target)) return true;
  ::unlink(temporary.c_str());
  return false;
}

bool RenameOver(std::string_view from, std::string_view to) {
  return RenameDurably(NativePath(from), NativePath(to));
}

bool DeleteFileAt(std::string_view path) {
  const std::string native = NativePath(path);
  return RetryWhileBusy([&] {
    if (HeldBusy()) return FileAttempt::kBusy;
    return ::unlink(native.c_str()) == 0 ? FileAttempt::kDone : FileAttempt::kFailed;
  });
}


// Maintenance: folder listings and removal.
std::optional<std::vector<FolderItem>> ListFolder(std::string_view path) {
  const std::string native = NativePath(path);
  DIR* folder = ::opendir(native.c_str());
  if (folder == nullptr) return std::nullopt;
  std::vector<FolderItem> items;
  while (const dirent* entry = ::readdir(folder)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat info;
    const bool isFolder =
        ::lstat((native + "/" + name).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    items.push_back({Utf8ToGb(name), isFolder});
  }
  ::closedir(folder);
  return items;
}

// rmdir removes only an empty folder.
bool RemoveFolder(std::string_view path) { return ::rmdir(NativePath(path).c_str()) == 0; }

}  // namespace quillo
