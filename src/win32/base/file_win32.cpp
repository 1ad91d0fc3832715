// Files on Windows. Every handle shares read, write and delete access, so a store being read on
// one thread can be rewritten and renamed over from another.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <utility>
#include <vector>

#include "core/file.h"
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
  HANDLE handle = CreateFileW(ToWide(path).c_str(), access, kShareAll, nullptr, disposition,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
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
  return SetFileInformationByHandle(AsHandle(handle_), FileEndOfFileInfo, &info, sizeof info);
}

bool File::Sync() { return IsOpen() && FlushFileBuffers(AsHandle(handle_)); }

void File::Close() {
  if (IsOpen()) CloseHandle(AsHandle(std::exchange(handle_, kInvalid)));
}

bool PathExists(std::string_view path) {
  return GetFileAttributesW(ToWide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool IsFolder(std::string_view path) {
  const DWORD attributes = GetFileAttributesW(ToWide(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool CreateFolder(std::string_view path) {
  return CreateDirectoryW(ToWide(path).c_str(), nullptr) || IsFolder(path);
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
  const std::wstring source = ToWide(from);
  const std::wstring target = ToWide(to);
  return RenameReplacingOpenTarget(source, target) ||
         MoveFileExW(source.c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

bool DeleteFileAt(std::string_view path) { return DeleteFileW(ToWide(path).c_str()); }

}  // namespace quillo
