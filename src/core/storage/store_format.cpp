/*
 * Serializes and parses the parts of a record-store file: the meta block, the schema, index and
 * directory entries, and record blobs, all as little-endian integers and length-prefixed byte
 * runs. Each decoder reads through Reader, which turns any read past the end into a failure flag
 * instead of an out-of-range access. Decoders then check that the bytes were used exactly, either
 * through AtEnd or by requiring a multiple of the 16-byte entry size. Index and directory entries
 * share the layout written by PutExtent.
 */
#include "core/storage/store_format.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace quillo::store {
namespace {

constexpr char kMagic[8] = {'Q', 'l', 'S', 't', 'o', 'r', '\r', '\n'};
constexpr std::uint32_t kVersion = 1;
// Top bit of an index entry's offset word marks the record deleted; DecodeEntries masks it off, so
// a blob offset must stay below 2^63 to survive the round trip.
constexpr std::uint64_t kDeletedBit = std::uint64_t{1} << 63;

// Low byte first: 0x11223344 is written as 44 33 22 11.
void Put32(std::string& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
}

void Put64(std::string& out, std::uint64_t value) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
}

// Reads little-endian integers and byte runs; any read past the end marks the reader failed.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  // After any failed read it returns 0 and every later read fails too, so a caller can decode a
  // whole structure and check Ok or AtEnd once.
  std::uint64_t Get(int size) {
    if (!Has(size)) return 0;
    std::uint64_t value = 0;
    for (int i = 0; i < size; ++i) {
      value |= std::uint64_t{static_cast<unsigned char>(bytes_[pos_ + i])} << (8 * i);
    }
    pos_ += size;
    return value;
  }
  std::uint32_t Get32() { return static_cast<std::uint32_t>(Get(4)); }
  std::uint64_t Get64() { return Get(8); }
  // On failure returns an empty view and leaves the position unchanged.
  std::string_view Take(std::size_t size) {
    if (!Has(size)) return {};
    std::string_view taken = bytes_.substr(pos_, size);
    pos_ += size;
    return taken;
  }
  bool Ok() const { return ok_; }
  // Used to reject trailing bytes as well as short input.
  bool AtEnd() const { return ok_ && pos_ == bytes_.size(); }

 private:
  // Compares the remaining room instead of pos_ + size, so a huge size cannot overflow; once
  // false, ok_ stays false.
  bool Has(std::size_t size) {
    ok_ = ok_ && bytes_.size() - pos_ >= size;
    return ok_;
  }
  std::string_view bytes_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

// 16 bytes, matching kEntryBytes: the offset with flags OR'ed in (8), then the length (4) and the
// CRC (4).
void PutExtent(std::string& out, const Extent& extent, std::uint64_t flags) {
  Put64(out, extent.offset | flags);
  Put32(out, extent.length);
  Put32(out, extent.crc);
}

}  // namespace

std::uint32_t Crc32(std::string_view bytes) {
  uLong crc = crc32(0, nullptr, 0);
  // zlib takes lengths as uInt; feed large runs in pieces.
  while (!bytes.empty()) {
    std::size_t piece = std::min<std::size_t>(bytes.size(), 1u << 30);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(piece));
    bytes.remove_prefix(piece);
  }
  return static_cast<std::uint32_t>(crc);
}

// 132 bytes, matching kMetaBytes: magic 8, version 4, reserved 4, sequence 8, fileEnd 8, two
// extents 32, record count 4, password flag 4, salt 16, hash 32, liveBytes 8, then a CRC over all
// 128 bytes before it.
std::string EncodeMeta(const Meta& meta) {
  std::string out(kMagic, sizeof kMagic);
  Put32(out, kVersion);
  Put32(out, 0);
  Put64(out, meta.sequence);
  Put64(out, meta.fileEnd);
  PutExtent(out, meta.schema, 0);
  PutExtent(out, meta.directory, 0);
  Put32(out, meta.recordCount);
  Put32(out, meta.hasPassword ? 1 : 0);
  out.append(reinterpret_cast<const char*>(meta.salt.data()), meta.salt.size());
  out.append(reinterpret_cast<const char*>(meta.passwordHash.data()), meta.passwordHash.size());
  Put64(out, meta.liveBytes);
  Put32(out, Crc32(out));
  return out;
}

std::optional<Meta> DecodeMeta(std::string_view slot) {
  if (slot.size() < kMetaBytes || slot.substr(0, sizeof kMagic) != std::string_view(kMagic, 8)) {
    return std::nullopt;
  }
  // Only the first kMetaBytes of the slot are parsed; the zero fill after them is ignored.
  Reader reader(slot.substr(sizeof kMagic, kMetaBytes - sizeof kMagic));
  Meta meta;
  std::uint32_t version = reader.Get32();
  std::uint32_t reserved = reader.Get32();
  meta.sequence = reader.Get64();
  meta.fileEnd = reader.Get64();
  // Braced initializers evaluate left to right, so offset, length and CRC are read in file order.
  meta.schema = {reader.Get64(), reader.Get32(), reader.Get32()};
  meta.directory = {reader.Get64(), reader.Get32(), reader.Get32()};
  meta.recordCount = reader.Get32();
  std::uint32_t passwordKind = reader.Get32();
  std::memcpy(meta.salt.data(), reader.Take(meta.salt.size()).data(), meta.salt.size());
  std::memcpy(meta.passwordHash.data(), reader.Take(meta.passwordHash.size()).data(),
              meta.passwordHash.size());
  meta.liveBytes = reader.Get64();
  std::uint32_t crc = reader.Get32();
  // The checks come after every field is read, because a failed Reader only yields zeros along the
  // way.
  if (!reader.AtEnd() || crc != Crc32(slot.substr(0, kMetaBytes - 4)) || version != kVersion ||
      reserved != 0 || passwordKind > 1) {
    return std::nullopt;
  }
  meta.hasPassword = passwordKind == 1;
  return meta;
}

// Per field: type byte, maxTextBytes, name length, name; a field named "ab" takes 1 + 4 + 4 + 2 =
// 11 bytes.
std::string EncodeSchema(const std::vector<FieldSpec>& fields) {
  std::string out;
  Put32(out, static_cast<std::uint32_t>(fields.size()));
  for (const FieldSpec& field : fields) {
    out.push_back(static_cast<char>(field.type));
    Put32(out, field.maxTextBytes);
    Put32(out, static_cast<std::uint32_t>(field.name.size()));
    out += field.name;
  }
  return out;
}

std::optional<std::vector<FieldSpec>> DecodeSchema(std::string_view bytes) {
  Reader reader(bytes);
  std::uint32_t count = reader.Get32();
  // The count is bounded before it sizes the vector.
  if (count == 0 || count > kMaxFields) return std::nullopt;
  std::vector<FieldSpec> fields(count);
  for (FieldSpec& field : fields) {
    std::uint64_t type = reader.Get(1);
    if (type < 1 || type > 3) return std::nullopt;
    field.type = static_cast<FieldType>(type);
    field.maxTextBytes = reader.Get32();
    // A name length past the end fails the reader, and the AtEnd check then rejects the schema.
    field.name = GbText(reader.Take(reader.Get32()));
  }
  if (!reader.AtEnd()) return std::nullopt;
  return fields;
}

std::string EncodeExtents(const std::vector<Extent>& extents) {
  std::string out;
  out.reserve(extents.size() * kEntryBytes);
  for (const Extent& extent : extents) PutExtent(out, extent, 0);
  return out;
}

std::optional<std::vector<Extent>> DecodeExtents(std::string_view bytes) {
  // Entries carry no count, so the run must split into whole 16-byte entries; the extents
  // themselves are not checked here.
  if (bytes.size() % kEntryBytes != 0) return std::nullopt;
  std::vector<Extent> extents(bytes.size() / kEntryBytes);
  Reader reader(bytes);
  for (Extent& extent : extents) extent = {reader.Get64(), reader.Get32(), reader.Get32()};
  return extents;
}

void AppendEntries(const IndexEntry* entries, std::size_t count, std::string& out) {
  for (std::size_t i = 0; i < count; ++i) {
    PutExtent(out, entries[i].blob, entries[i].deleted ? kDeletedBit : 0);
  }
}

// Appends without clearing `out`, so pages can be decoded one after another into one list.
bool DecodeEntries(std::string_view bytes, std::vector<IndexEntry>& out) {
  if (bytes.size() % kEntryBytes != 0) return false;
  Reader reader(bytes);
  for (std::size_t i = 0; i < bytes.size() / kEntryBytes; ++i) {
    std::uint64_t offset = reader.Get64();
    out.push_back(
        {{offset & ~kDeletedBit, reader.Get32(), reader.Get32()}, (offset & kDeletedBit) != 0});
  }
  return true;
}

// Writes each value by the type it holds, unchecked against a schema; {7, "hi"} encodes to 4 + 4 +
// 2 = 10 bytes.
std::string EncodeRecord(const Record& record) {
  std::string out;
  for (const FieldValue& value : record) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
      Put32(out, static_cast<std::uint32_t>(*number));
    } else {
      const std::string& bytes = std::get<std::string>(value);
      Put32(out, static_cast<std::uint32_t>(bytes.size()));
      out += bytes;
    }
  }
  return out;
}

bool DecodeRecord(const std::vector<FieldSpec>& fields, std::string_view bytes, Record& out) {
  // Existing elements are kept, so strings of a record read before can reuse their storage.
  out.resize(fields.size());
  Reader reader(bytes);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].type == FieldType::kInt32) {
      out[i] = static_cast<std::int32_t>(reader.Get32());
    } else if (std::string_view value = reader.Take(reader.Get32());
               auto* bytesHeld = std::get_if<std::string>(&out[i])) {
      bytesHeld->assign(value);  // reuses the capacity of a record read before
    } else {
      // An element holding an int, including a newly added one, becomes a string here.
      out[i].emplace<std::string>(value);
    }
  }
  // A blob that ends early or has bytes left over is rejected, though `out` may already hold some
  // decoded values.
  return reader.AtEnd();
}

}  // namespace quillo::store
