/*
 * Writes a ZIP archive in one pass: each entry's local header goes out with zero CRC and sizes,
 * the data is deflated straight into the file, and the real CRC and sizes are then patched into
 * that header. The central records stay in memory until Finish writes them and the end record;
 * only then is the archive valid. A failed write sets failed_, after which adds and Finish return
 * false. Offsets stay below 4 GiB and entries below 65535, the limits of a ZIP without ZIP64.
 */
#include <zlib.h>

#include <cstring>

#include "core/archive/zip_archive.h"

namespace quillo {
namespace {

constexpr std::size_t kChunk = 256 * 1024;
constexpr std::uint64_t kMaxOffset = 0xFFFFFFFEu;  // beyond it an archive needs ZIP64
constexpr std::size_t kMaxEntries = 0xFFFF;
constexpr std::uint16_t kUtf8Flag = 0x0800;
constexpr std::uint16_t kVersion20 = 20;  // made by MS-DOS, version 2.0; deflate needs 2.0

void Put16(std::string& out, std::uint32_t value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>((value >> 8) & 0xFF));
}
void Put32(std::string& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// Characters beyond GBK take four bytes in GB18030; a name holding one is stored as UTF-8.
bool IsGbk(std::string_view name) {
  // CharLengthAt steps one whole character at a time, so a trail byte is never read as a lead
  // byte.
  for (std::size_t pos = 0; pos < name.size();) {
    const std::size_t length = CharLengthAt(name, pos);
    const auto byte = static_cast<unsigned char>(name[pos]);
    // A four-byte character, or a lone byte at 0x80 or above, lies outside GBK.
    if (length == 4 || (length == 1 && byte >= 0x80)) return false;
    pos += length;
  }
  return true;
}

// "\" between folders becomes "/"; the trail byte of a double-byte character stays.
std::string ArchiveName(std::string_view name, bool utf8) {
  std::string slashed(name);
  // Stepping by character leaves alone a "\" byte that is the trail byte of a double-byte
  // character.
  for (std::size_t pos = 0; pos < slashed.size(); pos += CharLengthAt(slashed, pos)) {
    if (slashed[pos] == '\\') slashed[pos] = '/';
  }
  // Conversion to UTF-8 comes after the slashes are replaced, while the text is still in the
  // system's encoding.
  return utf8 ? GbToUtf8(slashed) : slashed;
}

std::uint16_t DosTime(const ZipTime& t) {
  // Seconds are halved, a two-second resolution: 13:45:31 packs as 13 << 11 | 45 << 5 | 15 =
  // 28079.
  return static_cast<std::uint16_t>((t.hour << 11) | (t.minute << 5) | (t.second / 2));
}
std::uint16_t DosDate(const ZipTime& t) {
  // Years before 1980 clamp to 0, the earliest MS-DOS year; the year fills the top seven bits,
  // month and day the bits below.
  const int year = t.year < 1980 ? 0 : t.year - 1980;
  return static_cast<std::uint16_t>((year << 9) | (t.month << 5) | t.day);
}

}  // namespace

std::optional<ZipWriter> ZipWriter::Create(std::string_view path, int level) {
  // kCreateNew: opening fails if the path already exists.
  std::optional<File> file = File::Open(path, FileMode::kCreateNew);
  if (!file) return std::nullopt;
  ZipWriter writer;
  writer.file_ = std::move(*file);
  writer.level_ = level;
  return writer;
}

bool ZipWriter::Write(const void* bytes, std::size_t size) {
  // Once failed_ is set, every later write is refused, so one failure ends the whole archive.
  if (failed_ || offset_ + size > kMaxOffset || !file_.WriteAt(offset_, bytes, size)) {
    failed_ = true;
    return false;
  }
  offset_ += size;
  return true;
}

bool ZipWriter::WriteLocalHeader(const Central& entry) {
  std::string header;
  Put32(header, 0x04034b50);
  // Folders need version 1.0 (10); files need 2.0 for deflate.
  Put16(header, entry.folder ? 10 : kVersion20);
  Put16(header, entry.utf8 ? kUtf8Flag : 0);
  Put16(header, entry.method);
  Put16(header, entry.dosTime);
  Put16(header, entry.dosDate);
  Put32(header, 0);  // CRC-32
  Put32(header, 0);  // compressed size
  Put32(header, 0);  // size
  Put16(header, static_cast<std::uint32_t>(entry.name.size()));
  Put16(header, 0);
  header += entry.name;
  return Write(header.data(), header.size());
}

bool ZipWriter::AddStream(std::string_view name, const ZipTime& time,
                          const std::function<std::optional<std::size_t>(char*, std::size_t)>& read) {
  // A name is required, and the entry count must fit the end record's 16-bit field.
  if (failed_ || entries_.size() >= kMaxEntries || name.empty()) return false;
  Central entry;
  entry.utf8 = !IsGbk(name);
  entry.name = ArchiveName(name, entry.utf8);
  // The name length is a 16-bit header field.
  if (entry.name.size() > 0xFFFF) return false;
  entry.method = 8;
  entry.dosTime = DosTime(time);
  entry.dosDate = DosDate(time);
  // Write keeps offset_ at or below kMaxOffset, so it fits the 32-bit offset field.
  entry.offset = static_cast<std::uint32_t>(offset_);

  if (!WriteLocalHeader(entry)) return false;

  z_stream stream{};
  // Negative window bits write raw deflate, as ZIP stores it, with memory level 8.
  if (deflateInit2(&stream, level_, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    failed_ = true;
    return false;
  }
  std::string in(kChunk, '\0');
  std::string out(kChunk, '\0');
  std::uint32_t crc = crc32(0, nullptr, 0);
  std::uint64_t size = 0;
  std::uint64_t compressed = 0;
  bool ok = true;
  int flush = Z_NO_FLUSH;
  while (ok && flush != Z_FINISH) {
    // The callback returns the bytes it read, 0 at the end of the data, or nothing on a read
    // error.
    const std::optional<std::size_t> got = read(in.data(), in.size());
    if (!got) {
      ok = false;
      break;
    }
    crc = crc32(crc, reinterpret_cast<const Bytef*>(in.data()), static_cast<uInt>(*got));
    size += *got;
    // A zero-byte read switches to Z_FINISH, which flushes the rest of the stream and ends the
    // loop.
    flush = *got == 0 ? Z_FINISH : Z_NO_FLUSH;
    stream.next_in = reinterpret_cast<Bytef*>(in.data());
    stream.avail_in = static_cast<uInt>(*got);
    // deflate is called again while it fills the whole output buffer, since more output may still
    // be pending.
    do {
      stream.next_out = reinterpret_cast<Bytef*>(out.data());
      stream.avail_out = static_cast<uInt>(out.size());
      if (deflate(&stream, flush) == Z_STREAM_ERROR) {
        ok = false;
        break;
      }
      const std::size_t produced = out.size() - stream.avail_out;
      compressed += produced;
      if (produced > 0 && !Write(out.data(), produced)) ok = false;
    } while (ok && stream.avail_out == 0);
    // A plain size beyond kMaxOffset would not fit the 32-bit size field.
    if (size > kMaxOffset) ok = false;
  }
  deflateEnd(&stream);
  if (!ok) {
    failed_ = true;
    return false;
  }
  entry.crc = crc;
  entry.size = static_cast<std::uint32_t>(size);
  entry.compressedSize = static_cast<std::uint32_t>(compressed);
  std::string sizes;
  Put32(sizes, entry.crc);
  Put32(sizes, entry.compressedSize);
  Put32(sizes, entry.size);
  // Offset 14 in the local header is past the signature, version, flags, method, time and date;
  // CRC, compressed size and size follow there in this order. WriteAt goes around Write, so
  // offset_ does not move.
  if (!file_.WriteAt(entry.offset + 14, sizes.data(), sizes.size())) {
    failed_ = true;
    return false;
  }
  entries_.push_back(std::move(entry));
  return true;
}

bool ZipWriter::AddFile(std::string_view name, std::string_view sourcePath, const ZipTime& time) {
  std::optional<File> source = File::Open(sourcePath, FileMode::kRead);
  if (!source) return false;
  const std::optional<std::uint64_t> total = source->Size();
  if (!total) return false;
  std::uint64_t position = 0;
  return AddStream(name, time, [&](char* buffer, std::size_t capacity) -> std::optional<std::size_t> {
    // Reads up to the capacity from the position reached, returning 0 once the size measured at
    // open is reached.
    const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(capacity, *total - position));
    if (take > 0 && !source->ReadAt(position, buffer, take)) return std::nullopt;
    position += take;
    return take;
  });
}

bool ZipWriter::AddBytes(std::string_view name, std::string_view bytes, const ZipTime& time) {
  std::size_t position = 0;
  return AddStream(name, time, [&](char* buffer, std::size_t capacity) -> std::optional<std::size_t> {
    // The last call finds nothing left, returns 0 and so ends the stream.
    const std::size_t take = std::min(capacity, bytes.size() - position);
    std::memcpy(buffer, bytes.data() + position, take);
    position += take;
    return take;
  });
}

bool ZipWriter::AddFolder(std::string_view name, const ZipTime& time) {
  if (failed_ || entries_.size() >= kMaxEntries || name.empty()) return false;
  Central entry;
  entry.utf8 = !IsGbk(name);
  entry.name = ArchiveName(name, entry.utf8);
  // A folder always ends with "/" in the archive; its method, CRC and sizes stay zero and no data
  // follows it.
  if (entry.name.back() != '/') entry.name += '/';
  if (entry.name.size() > 0xFFFF) return false;
  entry.dosTime = DosTime(time);
  entry.dosDate = DosDate(time);
  entry.offset = static_cast<std::uint32_t>(offset_);
  entry.folder = true;
  if (!WriteLocalHeader(entry)) return false;
  entries_.push_back(std::move(entry));
  return true;
}

bool ZipWriter::Finish() {
  if (failed_) return false;
  const std::uint64_t directoryStart = offset_;
  std::string directory;
  for (const Central& entry : entries_) {
    Put32(directory, 0x02014b50);
    Put16(directory, kVersion20);
    // Made by 2.0; needed 1.0 for a folder and 2.0 for a file, as in the local header.
    Put16(directory, entry.folder ? 10 : kVersion20);
    Put16(directory, entry.utf8 ? kUtf8Flag : 0);
    Put16(directory, entry.method);
    Put16(directory, entry.dosTime);
    Put16(directory, entry.dosDate);
    Put32(directory, entry.crc);
    Put32(directory, entry.compressedSize);
    Put32(directory, entry.size);
    Put16(directory, static_cast<std::uint32_t>(entry.name.size()));
    Put16(directory, 0);  // extra field
    Put16(directory, 0);  // comment
    Put16(directory, 0);  // disk
    Put16(directory, 0);  // internal attributes
    // External attributes: the MS-DOS folder bit for folders, the archive bit for files.
    Put32(directory, entry.folder ? 0x10 : 0x20);  // MS-DOS folder / archive attribute
    Put32(directory, entry.offset);
    directory += entry.name;
    // The directory is flushed each time it reaches 256 KiB, so about one chunk of it is held in
    // memory.
    if (directory.size() >= kChunk && !Write(directory.data(), directory.size())) return false;
    if (directory.size() >= kChunk) directory.clear();
  }
  if (!directory.empty() && !Write(directory.data(), directory.size())) return false;
  // Counts every byte written since directoryStart, flushed pieces included.
  const std::uint64_t directorySize = offset_ - directoryStart;
  std::string end;
  Put32(end, 0x06054b50);
  Put16(end, 0);
  Put16(end, 0);
  // One disk, so the entries on this disk and the total are the same count.
  Put16(end, static_cast<std::uint32_t>(entries_.size()));
  Put16(end, static_cast<std::uint32_t>(entries_.size()));
  Put32(end, static_cast<std::uint32_t>(directorySize));
  Put32(end, static_cast<std::uint32_t>(directoryStart));
  Put16(end, 0);
  // The file is synced before Finish reports success.
  if (!Write(end.data(), end.size()) || !file_.Sync()) {
    failed_ = true;
    return false;
  }
  file_.Close();
  return true;
}

}  // namespace quillo
