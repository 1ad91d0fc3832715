// ZIP archives over zlib: a writer that streams files into deflated entries and a reader that
// lists an archive's central directory and streams an entry's data out, checking its CRC-32.
// Neither holds more than one buffer of an entry in memory.
//
// Names are the system's text. The writer stores a name as its GBK bytes, as Windows' own
// archive tools do on a Chinese system, unless it holds a character GBK lacks; then it stores
// UTF-8 and sets the UTF-8 flag. The reader turns UTF-8 names (the flag, or the Info-ZIP
// Unicode path field) back into the system's text. Subfolders are separated by "\" in the
// system's names and by "/" inside the archive. No ZIP64, no encryption, no spanning.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/storage/file.h"
#include "core/text/text.h"

namespace quillo {

// A local date and time, as MS-DOS records it in an archive.
struct ZipTime {
  int year = 1980, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

class ZipWriter {
 public:
  // Creates `path`, which must not exist yet. `level` is zlib's (1 fastest ... 9 smallest).
  static std::optional<ZipWriter> Create(std::string_view path, int level = 6);

  ZipWriter(ZipWriter&&) noexcept = default;
  ZipWriter& operator=(ZipWriter&&) noexcept = default;

  // Adds the file at `sourcePath` under `name` ("sub\\file.txt"), deflated in a stream.
  bool AddFile(std::string_view name, std::string_view sourcePath, const ZipTime& time);
  // Adds `bytes` under `name`.
  bool AddBytes(std::string_view name, std::string_view bytes, const ZipTime& time);
  // Adds an empty folder entry "name/".
  bool AddFolder(std::string_view name, const ZipTime& time);
  // Writes the central directory; the archive is complete only once this returned true.
  bool Finish();

 private:
  struct Central {
    std::string name;  // as stored
    bool utf8 = false;
    std::uint16_t method = 0;
    std::uint16_t dosTime = 0, dosDate = 0;
    std::uint32_t crc = 0, compressedSize = 0, size = 0;
    std::uint32_t offset = 0;
    bool folder = false;
  };
  ZipWriter() = default;
  bool AddStream(std::string_view name, const ZipTime& time,
                 const std::function<std::optional<std::size_t>(char*, std::size_t)>& read);
  bool Write(const void* bytes, std::size_t size);
  // The local header with the sizes and CRC left zero (a file's are written in place afterwards).
  bool WriteLocalHeader(const Central& entry);

  File file_;
  int level_ = 6;
  std::uint64_t offset_ = 0;
  std::vector<Central> entries_;
  bool failed_ = false;
};

// Where a reader's bytes come from: a file, or memory for the fuzz target.
class ZipSource {
 public:
  virtual ~ZipSource() = default;
  virtual std::uint64_t Size() const = 0;
  virtual bool ReadAt(std::uint64_t offset, void* buffer, std::size_t size) const = 0;
};

class MemoryZipSource : public ZipSource {
 public:
  explicit MemoryZipSource(std::string_view bytes) : bytes_(bytes) {}
  std::uint64_t Size() const override { return bytes_.size(); }
  bool ReadAt(std::uint64_t offset, void* buffer, std::size_t size) const override;

 private:
  std::string_view bytes_;
};

class FileZipSource : public ZipSource {
 public:
  static std::optional<FileZipSource> Open(std::string_view path);
  std::uint64_t Size() const override { return size_; }
  bool ReadAt(std::uint64_t offset, void* buffer, std::size_t size) const override;

 private:
  FileZipSource(File file, std::uint64_t size) : file_(std::move(file)), size_(size) {}
  File file_;
  std::uint64_t size_ = 0;
};

struct ZipEntry {
  GbText name;            // the system's text; "\" between folders; a folder ends with "\"
  std::uint16_t method = 0;  // 0 stored, 8 deflated
  std::uint16_t flags = 0;
  std::uint32_t crc = 0;
  std::uint64_t compressedSize = 0;
  std::uint64_t size = 0;
  std::uint64_t localHeaderOffset = 0;
  bool IsFolder() const { return !name.empty() && name.back() == '\\'; }
};

// Reads the central directory. Nothing when the archive is damaged, is not a ZIP archive, or
// lists more than `maxEntries` entries.
std::optional<std::vector<ZipEntry>> ReadZipDirectory(const ZipSource& source,
                                                      std::size_t maxEntries);

// Hands the entry's data to `sink` in pieces; false when the data is damaged, its size or
// CRC-32 differ from the directory's, the method is not stored or deflate, or `sink` returns
// false.
bool ReadZipEntry(const ZipSource& source, const ZipEntry& entry,
                  const std::function<bool(const char*, std::size_t)>& sink);

}  // namespace quillo
