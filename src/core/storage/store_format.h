// The on-disk layout of a record-store file.
//
//   [0, 512)     meta slot A  \  each: magic, version, sequence number, where the schema and the
//   [512, 1024)  meta slot B  /  page directory are, record count, password check, CRC-32
//   [1024, end)  data area: schema, record blobs, index pages and page directories
//
// The valid slot with the higher sequence number describes the store. Two valid slots with the
// same number must describe the same state (a new or rewritten file has both alike); otherwise
// which one is current cannot be told, and the file is damaged. A state at the largest sequence
// number cannot be followed by another, so that store takes no more writes.
//
// A write never changes bytes that a committed state uses: it appends new blobs, the index pages
// that changed and a new directory after the committed end, syncs, then writes the other slot
// and syncs again. A crash therefore leaves the old state (the new slot is missing or fails its
// CRC) or the new one. The slots lie in different 512-byte sectors, so a torn sector damages at
// most one of them.
//
// Index entries are grouped in pages of kPageRecords; the directory lists each page's extent
// and CRC, so reading record n touches one page and one blob. The schema, the directory, every
// index page and every record blob own their bytes: no two of them overlap, so reading a whole
// store reads no more than the file holds. All integers are little-endian.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/storage/record_store.h"
#include "core/storage/sha256.h"

namespace quillo::store {

inline constexpr std::uint64_t kSlotSize = 512;
inline constexpr std::uint64_t kDataStart = 2 * kSlotSize;
inline constexpr std::uint32_t kPageRecords = 256;
inline constexpr std::size_t kEntryBytes = 16;  // index entry and directory entry alike
inline constexpr std::size_t kMetaBytes = 132;
inline constexpr std::uint32_t kMaxFields = 255;
// No store holds more records than this, whatever its size: every record becomes a list row.
inline constexpr std::uint32_t kMaxRecords = 1 << 20;
// Every field of a record takes at least this many bytes of its blob.
inline constexpr std::size_t kMinFieldBytes = 4;

std::uint32_t Crc32(std::string_view bytes);

// A run of bytes in the file with the CRC-32 of its content.
struct Extent {
  std::uint64_t offset = 0;
  std::uint32_t length = 0;
  std::uint32_t crc = 0;
  std::uint64_t End() const { return offset + length; }
  bool operator==(const Extent&) const = default;
};

struct IndexEntry {
  Extent blob;
  bool deleted = false;
  bool operator==(const IndexEntry&) const = default;
};

struct Meta {
  std::uint64_t sequence = 0;
  std::uint64_t fileEnd = kDataStart;  // committed length; anything after is left from a crash
  Extent schema;
  Extent directory;
  std::uint32_t recordCount = 0;
  bool hasPassword = false;
  std::array<std::uint8_t, 16> salt{};
  Sha256Digest passwordHash{};
  std::uint64_t liveBytes = 0;  // bytes of the data area this state uses
  bool operator==(const Meta&) const = default;
};

// kMetaBytes bytes; the rest of the slot stays zero.
std::string EncodeMeta(const Meta& meta);
// Nullopt unless the magic, version and CRC match.
std::optional<Meta> DecodeMeta(std::string_view slot);

std::string EncodeSchema(const std::vector<FieldSpec>& fields);
std::optional<std::vector<FieldSpec>> DecodeSchema(std::string_view bytes);

std::string EncodeExtents(const std::vector<Extent>& extents);
std::optional<std::vector<Extent>> DecodeExtents(std::string_view bytes);
void AppendEntries(const IndexEntry* entries, std::size_t count, std::string& out);
// Appends the entries in `bytes` to `out`.
bool DecodeEntries(std::string_view bytes, std::vector<IndexEntry>& out);

// A record holds every field of the schema with its type; ints are 4 bytes, texts and byte
// strings a 4-byte length and their bytes.
std::string EncodeRecord(const Record& record);
// Decodes into `out`, reusing the room its strings already have.
bool DecodeRecord(const std::vector<FieldSpec>& fields, std::string_view bytes, Record& out);

}  // namespace quillo::store
