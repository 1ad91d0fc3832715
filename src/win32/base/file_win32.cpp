// Files on Windows. Every handle shares read, write and delete access, so a store being read on
// one thread can be rewritten and renamed over from another. Failures to change a file go to the
// diagnostic log; a file or folder that is simply not there is no failure worth a line.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <utility>
#include <vector>

#include "core/storage/file.h"
#include "core/storage/file_retry.h"
#include "win32/base/system_error.h"
#include "win32/base/long_path.h"
#include "win32/base/unique_handle.h"
#include "win32/base/unique_handle.h"
#include "win32/base/wide_text.h"

namespace quillo {
namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// ReadFile and WriteFile count in DWORDs; larger transfers go in pieces.
constexpr std::size_t kMaxTransfer = std::size_t{1} << 30;
// mingw-w64 declares FileRenameInfoEx only for an NTDDI-style _WIN32_WINNT; its value is fixed.
constexpr auto kFileRenameInfoEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(22);

HANDLE AsHandle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

struct CloseFolderSearch {
  void operator()(HANDLE search) const { FindClose(search); }
};
using FolderSearch = UniqueResource<HANDLE, CloseFolderSearch>;

// The path as the file functions take it, in the form that passes MAX_PATH where it is long.
std::wstring FilePathW(std::string_view path) { return LongPathForm(ToWide(path)); }

bool IsMissing(DWORD error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// Another program holds the file for now. A scanner that holds a file being deleted also makes
// creating, renaming or deleting that name fail with access denied, so those ask to count it.
FileAttempt AfterFailure(DWORD error, bool accessDeniedIsBusy) {
  const bool busy = error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
                    (accessDeniedIsBusy && error == ERROR_ACCESS_DENIED);
  return busy ? FileAttempt::kBusy : FileAttempt::kFailed;
}

// The path of an open file, for the log; the caller has read the error already.
GbText PathOf(HANDLE handle) {
  wchar_t path[MAX_PATH * 2];
  const DWORD length = GetFinalPathNameByHandleW(handle, path, MAX_PATH * 2, FILE_NAME_NORMALIZED);
  return length > 0 && length < MAX_PATH * 2 ? FromWide(std::wstring_view(path, length)) : GbText();
}

void LogFileError(std::string_view what, std::intptr_t handle) {
  const DWORD error = GetLastError();
  LogSystemError(what, error, PathOf(AsHandle(handle)));
}

// An explicit offset per call: no shared file pointer, so calls on one handle from several
// threads do not disturb each other.
OVERLAPPED AtOffset(std::uint64_t offset) {
  OVERLAPPED overlapped{};
  overlapped.Offset = static_cast<DWORD>(offset);
  overlapped.OffsetHigh = static_cast<DWORD>(offset >> 32);
  return overlapped;
}

GbText TemporaryNameBeside(std::string_view path) {
  static std::atomic<unsigned> counter{0};
  return GbText(path) + ".~" + std::to_string(GetCurrentProcessId()) + "-" +
         std::to_string(counter.fetch_add(1)) + ".tmp";
}

// Rename with POSIX semantics (Windows 10 1709 and later): the target is replaced even while
// other handles hold it open with delete sharing, which a classic rename refuses.
bool RenameReplacingOpenTarget(const std::wstring& from, const std::wstring& to) {
  UniqueHandle source(CreateFileW(from.c_str(), DELETE | GENERIC_WRITE | SYNCHRONIZE, kShareAll,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!source) return false;
  const std::size_t nameBytes = to.size() * sizeof(wchar_t);
  std::vector<std::byte> buffer(sizeof(FILE_RENAME_INFO) + nameBytes);
  auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
  info->Flags = FILE_RENAME_FLAG_REPLACE_IF_EXISTS | FILE_RENAME_FLAG_POSIX_SEMANTICS;
  info->RootDirectory = nullptr;
  info->FileNameLength = static_cast<DWORD>(nameBytes);
  std::memcpy(info->FileName, to.data(), nameBytes);
  if (!SetFileInformationByHandle(source.Get(), kFileRenameInfoEx, info,
                                  static_cast<DWORD>(buffer.size()))) {
    return false;
  }
  // Commits the renamed entry like MOVEFILE_WRITE_THROUGH would.
  FlushFileBuffers(source.Get());
  return true;
}

}  // namespace

File::~File() { Close(); }

File::File(File&& other) noexcept : handle_(std::exchange(other.handle_, kInvalid)) {}

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    Close();
    handle_ = std::exchange(other.handle_, kInvalid);
  }
  return *this;
}

std::optional<File> File::Open(std::string_view path, FileMode mode) {
  DWORD access = GENERIC_READ;
  DWORD disposition = OPEN_EXISTING;
  if (mode != FileMode::kRead) access |= GENERIC_WRITE;
  if (mode == FileMode::kCreateNew) disposition = CREATE_NEW;
  const std::wstring widePath = FilePathW(path);
  HANDLE handle = INVALID_HANDLE_VALUE;
  DWORD error = 0;
  RetryWhileBusy([&] {
    handle = CreateFileW(widePath.c_str(), access, kShareAll, nullptr, disposition,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) return FileAttempt::kDone;
    error = GetLastError();
    return AfterFailure(error, mode == FileMode::kCreateNew);
  });
  if (handle == INVALID_HANDLE_VALUE) {
    // Reading a file that is not there, or creating one that is, is how callers ask.
    const bool asked = mode == FileMode::kRead ||
                       (mode == FileMode::kReadWrite && IsMissing(error)) ||
                       (mode == FileMode::kCreateNew && error == ERROR_FILE_EXISTS);
    if (!asked) {
      LogSystemError(mode == FileMode::kCreateNew ? "新建文件" : "打开文件写入", error, path);
    }
    return std::nullopt;
  }
  File file;
  file.handle_ = reinterpret_cast<std::intptr_t>(handle);
  return file;
}

std::optional<std::uint64_t> File::Size() const {
  LARGE_INTEGER size;
  if (!IsOpen() || !GetFileSizeEx(AsHandle(handle_), &size)) return std::nullopt;
  return static_cast<std::uint64_t>(size.QuadPart);
}

bool File::ReadAt(std::uint64_t offset, void* buffer, std::size_t size) const {
  if (!IsOpen()) return false;
  auto* bytes = static_cast<char*>(buffer);
  std::size_t done = 0;
  while (done < size) {
    OVERLAPPED at = AtOffset(offset + done);
    DWORD got = 0;
    const auto piece = static_cast<DWORD>(std::min(size - done, kMaxTransfer));
    if (!ReadFile(AsHandle(handle_), bytes + done, piece, &got, &at) || got == 0) return false;
    done += got;
  }
  return true;
}

bool File::WriteAt(std::uint64_t offset, const void* buffer, std::size_t size) {
  if (!IsOpen()) return false;
  const auto* bytes = static_cast<const char*>(buffer);
  std::size_t done = 0;
  while (done < size) {
    OVERLAPPED at = AtOffset(offset + done);
    DWORD written = 0;
    const auto piece = static_cast<DWORD>(std::min(size - done, kMaxTransfer));
    if (!WriteFile(AsHandle(handle_), bytes + done, piece, &written, &at) || written == 0) {
      LogFileError("写入文件", handle_);
      return false;
    }
    done += written;
  }
  return true;
}

bool File::Truncate(std::uint64_t size) {
  if (!IsOpen()) return false;
  FILE_END_OF_FILE_INFO info{};
  info.EndOfFile.QuadPart = static_cast<LONGLONG>(size);
  if (SetFileInformationByHandle(AsHandle(handle_), FileEndOfFileInfo, &info, sizeof info)) {
    return true;
  }
  LogFileError("截短文件", handle_);
  return false;
}

bool File::Sync() {
  if (!IsOpen()) return false;
  if (FlushFileBuffers(AsHandle(handle_))) return true;
  LogFileError("把文件写到磁盘", handle_);
  return false;
}

void File::Close() {
  if (IsOpen()) CloseHandle(AsHandle(std::exchange(handle_, kInvalid)));
}

bool PathExists(std::string_view path) {
  return GetFileAttributesW(FilePathW(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::optional<FileIdentity> IdentityOf(std::string_view path) {
  // No access asked: the information needs none. A folder opens only with backup semantics;
  // links and junctions are followed to what they lead to.
  const UniqueHandle handle(CreateFileW(FilePathW(path).c_str(), 0,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  BY_HANDLE_FILE_INFORMATION information;
  if (!handle || !GetFileInformationByHandle(handle.Get(), &information)) return std::nullopt;
  return FileIdentity{information.dwVolumeSerialNumber,
                      (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) |
                          information.nFileIndexLow};
}

std::optional<FileStamp> StampOf(std::string_view path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(FilePathW(path).c_str(), GetFileExInfoStandard, &data) ||
      (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return std::nullopt;
  }
  return FileStamp{(static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow,
                   static_cast<std::int64_t>((static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                                             data.ftLastWriteTime.dwLowDateTime)};
}

bool IsFolder(std::string_view path) {
  const DWORD attributes = GetFileAttributesW(FilePathW(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool CreateFolder(std::string_view path) {
  if (CreateDirectoryW(FilePathW(path).c_str(), nullptr)) return true;
  const DWORD error = GetLastError();
  if (IsFolder(path)) return true;
  LogSystemError("创建文件夹", error, path);
  return false;
}

std::optional<std::string> ReadWholeFile(std::string_view path) {
  std::optional<File> file = File::Open(path, FileMode::kRead);
  if (!file) return std::nullopt;
  std::optional<std::uint64_t> size = file->Size();
  if (!size || *size > SIZE_MAX) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(*size), '\0');
  if (!file->ReadAt(0, bytes.data(), bytes.size())) return std::nullopt;
  return bytes;
}

bool WriteFileAtomically(std::string_view path, std::string_view bytes) {
  const GbText temporary = TemporaryNameBeside(path);
  std::optional<File> file = File::Open(temporary, FileMode::kCreateNew);
  if (!file) return false;
  const bool written = file->WriteAt(0, bytes.data(), bytes.size()) && file->Sync();
  file->Close();
  if (written && RenameOver(temporary, path)) return true;
  DeleteFileAt(temporary);
  return false;
}

bool RenameOver(std::string_view from, std::string_view to) {
  const std::wstring source = FilePathW(from);
  const std::wstring target = FilePathW(to);
  DWORD error = 0;
  // The classic rename is the fallback where the first is not supported: only its failure counts.
  const bool renamed = RetryWhileBusy([&] {
    if (RenameReplacingOpenTarget(source, target) ||
        MoveFileExW(source.c_str(), target.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      return FileAttempt::kDone;
    }
    error = GetLastError();
    return AfterFailure(error, true);
  });
  if (renamed) return true;
  LogSystemError("重命名文件", error, GbText(from) + " -> " + GbText(to));
  return false;
}

bool DeleteFileAt(std::string_view path) {
  const std::wstring widePath = FilePathW(path);
  DWORD error = 0;
  const bool deleted = RetryWhileBusy([&] {
    if (DeleteFileW(widePath.c_str())) return FileAttempt::kDone;
    error = GetLastError();
    return AfterFailure(error, true);
  });
  if (deleted) return true;
  if (!IsMissing(error)) LogSystemError("删除文件", error, path);
  return false;
}

// Maintenance: folder listings and removal.
std::optional<std::vector<FolderItem>> ListFolder(std::string_view path) {
  WIN32_FIND_DATAW found;
  HANDLE first = FindFirstFileW(FilePathW(GbText(path) + "\\*").c_str(), &found);
  if (first == INVALID_HANDLE_VALUE) {
    LogLastError("列出文件夹", path);
    return std::nullopt;
  }
  const FolderSearch search(first);
  std::vector<FolderItem> items;
  do {
    const std::wstring_view name = found.cFileName;
    if (name == L"." || name == L"..") continue;
    // A junction or link is not followed: it could lead out of the folder or round in a circle.
    const bool isFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
                          (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
    items.push_back({FromWide(name), isFolder});
  } while (FindNextFileW(search.Get(), &found));
  const DWORD error = GetLastError();
  if (error != ERROR_NO_MORE_FILES) {
    LogSystemError("列出文件夹", error, path);
    return std::nullopt;
  }
  return items;
}

bool RemoveFolder(std::string_view path) {
  if (RemoveDirectoryW(FilePathW(path).c_str())) return true;
  LogLastError("删除文件夹", path);
  return false;
}

}  // namespace quillo
