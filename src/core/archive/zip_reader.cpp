/*
 * Reads a ZIP archive through a ZipSource. ReadZipDirectory finds the end record by scanning back
 * from the archive's end, checks that it describes a single-disk archive whose directory lies
 * before it, and parses each central header into a ZipEntry with a name in the system's text.
 * ReadZipEntry then follows an entry's local header to its data and streams it in 64 KiB pieces,
 * copied as is or inflated as raw deflate, checking the running CRC-32 and size against the
 * directory. Each read is bounds-checked by the source, so a truncated archive fails instead of
 * reading past its end.
 */
#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "core/archive/zip_archive.h"

namespace quillo {
namespace {

constexpr std::size_t kChunk = 64 * 1024;
// Caps the central directory held in memory at 64 MiB.
constexpr std::uint64_t kMaxDirectoryBytes = 64u << 20;
constexpr std::size_t kEndRecordSize = 22;
constexpr std::uint16_t kUtf8Flag = 0x0800;
constexpr std::uint16_t kEncryptedFlag = 0x0001;
constexpr std::uint16_t kUnicodePathField = 0x7075;

// Little-endian, as every ZIP field: the bytes 0x34 0x12 give 0x1234.
std::uint32_t Get16(const unsigned char* p) { return p[0] | (p[1] << 8); }
std::uint32_t Get32(const unsigned char* p) {
  return Get16(p) | (static_cast<std::uint32_t>(Get16(p + 2)) << 16);
}

const unsigned char* Bytes(const std::string& s) {
  return reinterpret_cast<const unsigned char*>(s.data());
}

// The Info-ZIP Unicode path field: the UTF-8 name, valid while the CRC of the stored name
// matches (a tool that renamed the entry without knowing the field leaves a stale one).
std::optional<std::string> UnicodePath(std::string_view extra, std::string_view storedName) {
  std::size_t pos = 0;
  while (pos + 4 <= extra.size()) {
    const auto* p = reinterpret_cast<const unsigned char*>(extra.data() + pos);
    const std::uint32_t id = Get16(p);
    const std::uint32_t length = Get16(p + 2);
    // A field running past the extra data ends the search with no name.
    if (pos + 4 + length > extra.size()) return std::nullopt;
    // Field layout: id and length (4 bytes), a version byte that must be 1, the CRC-32 of the
    // stored name (4 bytes), then the UTF-8 name, hence the offset 9 and the length minus 5.
    if (id == kUnicodePathField && length >= 5 && p[4] == 1) {
      const std::uint32_t nameCrc =
          crc32(0, reinterpret_cast<const Bytef*>(storedName.data()), static_cast<uInt>(storedName.size()));
      if (Get32(p + 5) == nameCrc) return std::string(extra.substr(pos + 9, length - 5));
    }
    pos += 4 + length;
  }
  return std::nullopt;
}

GbText SystemName(std::string_view stored, bool utf8, std::string_view extra) {
  GbText name;
  if (utf8) {
    // The UTF-8 flag outranks the Unicode path field; only without either are the stored bytes
    // taken as they are.
    name = Utf8ToGb(stored);
  } else if (std::optional<std::string> unicode = UnicodePath(extra, stored)) {
    name = Utf8ToGb(*unicode);
  } else {
    name = GbText(stored);  // the system's code page, GBK on a Chinese system
  }
  // "/" (0x2F) is never part of a multi-byte character, so it can be replaced byte by byte.
  std::replace(name.begin(), name.end(), '/', '\\');
  return name;
}

}  // namespace

bool MemoryZipSource::ReadAt(std::uint64_t offset, void* buffer, std::size_t size) const {
  // Two comparisons instead of offset + size, so the check cannot overflow.
  if (offset > bytes_.size() || size > bytes_.size() - offset) return false;
  std::memcpy(buffer, bytes_.data() + offset, size);
  return true;
}

std::optional<FileZipSource> FileZipSource::Open(std::string_view path) {
  std::optional<File> file = File::Open(path, FileMode::kRead);
  if (!file) return std::nullopt;
  const std::optional<std::uint64_t> size = file->Size();
  if (!size) return std::nullopt;
  return FileZipSource(std::move(*file), *size);
}

bool FileZipSource::ReadAt(std::uint64_t offset, void* buffer, std::size_t size) const {
  // Same bounds rule as the memory source, against the size taken when the file was opened.
  if (offset > size_ || size > size_ - offset) return false;
  return file_.ReadAt(offset, buffer, size);
}

std::optional<std::vector<ZipEntry>> ReadZipDirectory(const ZipSource& source,
                                                      std::size_t maxEntries) {
  const std::uint64_t total = source.Size();
  if (total < kEndRecordSize) return std::nullopt;
  // The end record sits at the end, before a comment of at most 65535 bytes.
  const std::uint64_t tailSize = std::min<std::uint64_t>(total, kEndRecordSize + 0xFFFF);
  std::string tail(static_cast<std::size_t>(tailSize), '\0');
  if (!source.ReadAt(total - tailSize, tail.data(), tail.size())) return std::nullopt;
  std::optional<std::size_t> endAt;
  // Scans backward from the last place a 22-byte record fits; a candidate counts only when its
  // comment length makes it end exactly at the archive's end. Example: a 100-byte archive with no
  // comment has its record at 78, and 78 + 22 + 0 = 100.
  for (std::size_t pos = tail.size() - kEndRecordSize + 1; pos-- > 0;) {
    const unsigned char* p = Bytes(tail) + pos;
    if (Get32(p) == 0x06054b50 && pos + kEndRecordSize + Get16(p + 20) == tail.size()) {
      endAt = pos;
      break;
    }
  }
  if (!endAt) return std::nullopt;
  const unsigned char* end = Bytes(tail) + *endAt;
  const std::uint32_t count = Get16(end + 10);
  const std::uint64_t directorySize = Get32(end + 12);
  const std::uint64_t directoryStart = Get32(end + 16);
  const std::uint64_t endOffset = total - tailSize + *endAt;
  // This disk's number, the directory's disk and this disk's entry count must together show one
  // disk holding every entry.
  if (Get16(end + 4) != 0 || Get16(end + 6) != 0 || Get16(end + 8) != count) return std::nullopt;
  if (count > maxEntries || directorySize > kMaxDirectoryBytes) return std::nullopt;
  // The directory must lie wholly before the end record.
  if (directoryStart > endOffset || directorySize > endOffset - directoryStart) return std::nullopt;

  std::string directory(static_cast<std::size_t>(directorySize), '\0');
  if (!source.ReadAt(directoryStart, directory.data(), directory.size())) return std::nullopt;
  std::vector<ZipEntry> entries;
  entries.reserve(count);
  std::size_t pos = 0;
  for (std::uint32_t i = 0; i < count; ++i) {
    // 46 bytes is the fixed part of a central header; name, extra field and comment follow it.
    if (pos + 46 > directory.size()) return std::nullopt;
    const unsigned char* p = Bytes(directory) + pos;
    if (Get32(p) != 0x02014b50) return std::nullopt;
    const std::size_t nameLength = Get16(p + 28);
    const std::size_t extraLength = Get16(p + 30);
    const std::size_t commentLength = Get16(p + 32);
    if (pos + 46 + nameLength + extraLength + commentLength > directory.size()) return std::nullopt;
    ZipEntry entry;
    entry.flags = static_cast<std::uint16_t>(Get16(p + 8));
    entry.method = static_cast<std::uint16_t>(Get16(p + 10));
    entry.crc = Get32(p + 16);
    entry.compressedSize = Get32(p + 20);
    entry.size = Get32(p + 24);
    entry.localHeaderOffset = Get32(p + 42);
    const std::string_view stored(directory.data() + pos + 46, nameLength);
    const std::string_view extra(directory.data() + pos + 46 + nameLength, extraLength);
    entry.name = SystemName(stored, (entry.flags & kUtf8Flag) != 0, extra);
    // An entry's local header must start before the directory.
    if (entry.localHeaderOffset >= directoryStart) return std::nullopt;
    entries.push_back(std::move(entry));
    pos += 46 + nameLength + extraLength + commentLength;
  }
  return entries;
}

bool ReadZipEntry(const ZipSource& source, const ZipEntry& entry,
                  const std::function<bool(const char*, std::size_t)>& sink) {
  if ((entry.flags & kEncryptedFlag) != 0) return false;
  if (entry.method != 0 && entry.method != 8) return false;
  unsigned char local[30];
  if (!source.ReadAt(entry.localHeaderOffset, local, sizeof local)) return false;
  if (Get32(local) != 0x04034b50) return false;
  // The local header's own name and extra lengths locate the data, since they may differ from the
  // central header's.
  const std::uint64_t dataStart = entry.localHeaderOffset + 30 + Get16(local + 26) + Get16(local + 28);
  // The stated compressed size must fit between the data start and the archive's end.
  if (dataStart > source.Size() || entry.compressedSize > source.Size() - dataStart) return false;

  std::string in(kChunk, '\0');
  std::uint32_t crc = crc32(0, nullptr, 0);
  std::uint64_t read = 0;
  if (entry.method == 0) {
    // A stored entry's compressed and plain sizes must match.
    if (entry.compressedSize != entry.size) return false;
    while (read < entry.size) {
      const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(in.size(), entry.size - read));
      if (!source.ReadAt(dataStart + read, in.data(), take)) return false;
      crc = crc32(crc, reinterpret_cast<const Bytef*>(in.data()), static_cast<uInt>(take));
      if (!sink(in.data(), take)) return false;
      read += take;
    }
    return crc == entry.crc;
  }

  z_stream stream{};
  // Negative window bits select raw deflate with no zlib header, as ZIP stores it.
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return false;
  std::string out(kChunk, '\0');
  std::uint64_t produced = 0;
  bool ok = true;
  bool ended = false;
  while (ok && !ended) {
    if (stream.avail_in == 0) {
      const std::size_t take =
          static_cast<std::size_t>(std::min<std::uint64_t>(in.size(), entry.compressedSize - read));
      if (take == 0 || !source.ReadAt(dataStart + read, in.data(), take)) {
        ok = false;  // the deflate stream runs past the entry's compressed size
        break;
      }
      read += take;
      stream.next_in = reinterpret_cast<Bytef*>(in.data());
      stream.avail_in = static_cast<uInt>(take);
    }
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int status = inflate(&stream, Z_NO_FLUSH);
    // Any status other than Z_OK or Z_STREAM_END, such as a data error, ends the read as failed.
    if (status != Z_OK && status != Z_STREAM_END) {
      ok = false;
      break;
    }
    const std::size_t got = out.size() - stream.avail_out;
    produced += got;
    // More than the directory promised is damage, and stops a bomb at its stated size.
    if (produced > entry.size) {
      ok = false;
      break;
    }
    crc = crc32(crc, reinterpret_cast<const Bytef*>(out.data()), static_cast<uInt>(got));
    // Empty output pieces are not handed to the sink.
    if (got > 0 && !sink(out.data(), got)) ok = false;
    ended = status == Z_STREAM_END;
  }
  inflateEnd(&stream);
  // The end still demands the exact size and CRC, so a stream that ends early fails too.
  return ok && produced == entry.size && crc == entry.crc;
}

}  // namespace quillo
