// Any bytes as a record-store file: opening, reading and writing never crash, a write that
// reports success leaves a store that opens and reads what the writer's handle reads, and a write
// that fails leaves the file as it was. Each input is also tried with its checksums made right,
// so that mutations reach past the CRC checks into the structure behind them. The seeds include
// files claiming thousands of records in a few kilobytes, so that mutations reach large counts.
//
// Reading a store costs work in proportion to its file, never to what its meta slots claim: the
// records an open store counts, and the bytes a full read hands over, are checked against what
// the file can hold.
#include <cstdint>
#include <filesystem>
#include <string>

#include "fuzz_check.h"
#include "scratch_folder.h"
#include "core/storage/file.h"
#include "core/storage/record_store.h"
#include "core/storage/store_format.h"

namespace quillo {
namespace {

void Install(const GbText& path, std::string_view bytes) {
  DeleteFileAt(path);
  DeleteFileAt(path + ".tmp");
  std::optional<File> file = File::Open(path, FileMode::kCreateNew);
  if (file && !bytes.empty()) file->WriteAt(0, bytes.data(), bytes.size());
}

std::uint32_t Crc(const std::string& bytes, const store::Extent& extent) {
  return store::Crc32(std::string_view(bytes).substr(extent.offset, extent.length));
}

bool Inside(const std::string& bytes, const store::Extent& extent) {
  return extent.offset <= bytes.size() && extent.length <= bytes.size() - extent.offset;
}

void PutExtents(std::string& bytes, std::uint64_t offset,
                const std::vector<store::Extent>& extents) {
  std::string encoded = store::EncodeExtents(extents);
  bytes.replace(offset, encoded.size(), encoded);
}

// Recomputes every CRC the meta slots lead to: blobs, index pages, directory, schema, slot.
std::string WithChecksumsMadeRight(std::string bytes) {
  if (bytes.size() < store::kDataStart) return bytes;
  for (std::uint64_t slot : {std::uint64_t{0}, store::kSlotSize}) {
    std::string slotBytes = bytes.substr(slot, store::kMetaBytes);
    std::uint32_t crc = store::Crc32(std::string_view(slotBytes).substr(0, store::kMetaBytes - 4));
    for (int i = 0; i < 4; ++i)
      slotBytes[store::kMetaBytes - 4 + i] = static_cast<char>(crc >> (8 * i));
    std::optional<store::Meta> meta = store::DecodeMeta(slotBytes);
    if (!meta || !Inside(bytes, meta->directory) || !Inside(bytes, meta->schema)) continue;
    std::optional<std::vector<store::Extent>> pages = store::DecodeExtents(
        std::string_view(bytes).substr(meta->directory.offset, meta->directory.length));
    for (store::Extent& page : pages ? *pages : std::vector<store::Extent>{}) {
      std::vector<store::IndexEntry> entries;
      if (!Inside(bytes, page) ||
          !store::DecodeEntries(std::string_view(bytes).substr(page.offset, page.length),
                                entries)) {
        continue;
      }
      for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!Inside(bytes, entries[i].blob)) continue;
        std::string entry;
        entries[i].blob.crc = Crc(bytes, entries[i].blob);
        store::AppendEntries(&entries[i], 1, entry);
        bytes.replace(page.offset + i * store::kEntryBytes, entry.size(), entry);
      }
      page.crc = Crc(bytes, page);
    }
    if (pages) PutExtents(bytes, meta->directory.offset, *pages);
    meta->directory.crc = Crc(bytes, meta->directory);
    meta->schema.crc = Crc(bytes, meta->schema);
    std::string encoded = store::EncodeMeta(*meta);
    bytes.replace(slot, encoded.size(), encoded);
  }
  return bytes;
}

// The bytes record `record` takes in its blob.
std::size_t BlobBytes(const Record& record) {
  std::size_t bytes = 0;
  for (const FieldValue& value : record) {
    bytes += 4;
    if (const auto* text = std::get_if<std::string>(&value)) bytes += text->size();
  }
  return bytes;
}

void ReadEverything(RecordStore& store, std::size_t fileBytes) {
  int count = store.RecordCount();
  Check(count >= 0);
  // Each record takes its index entry and at least four bytes per field.
  Check(static_cast<std::uint64_t>(count) * (store::kEntryBytes + 4 * store.Fields().size()) <=
        fileBytes - store::kDataStart);
  // The first and last records cover both ends of the index.
  for (int number = 0; number <= count + 1; ++number) {
    if (number > 300 && number < count - 2) number = count - 2;
    if (store.GoTo(number)) {
      Check(store.CurrentRecord() == number);
      for (int field = 0; field <= static_cast<int>(store.Fields().size()) + 1; ++field) {
        std::optional<FieldValue> value = store.ReadField(field);
        Check(value.has_value() ==
              (field >= 1 && field <= static_cast<int>(store.Fields().size())));
      }
    } else {
      Check(store.CurrentRecord() == 0 && !store.ReadField(1));
    }
  }
  std::optional<std::vector<Record>> all = store.ReadAll();
  if (all) Check(static_cast<int>(all->size()) == count);
  int handed = 0;
  std::size_t handedBytes = 0;
  bool complete = store.ForEachRecord([&](int number, const Record& record) {
    Check(number == ++handed);
    handedBytes += BlobBytes(record);
  });
  Check(complete == all.has_value());
  Check(handedBytes <= fileBytes - store::kDataStart);
}

Record ValuesFor(const std::vector<FieldSpec>& fields, std::int32_t number) {
  Record record;
  for (const FieldSpec& field : fields) {
    if (field.type == FieldType::kInt32) {
      record.push_back(number);
    } else {
      record.push_back(std::string("v\xD6\xD0") + std::to_string(number));
    }
  }
  return record;
}

// A write reported done is what a store opened afterwards reads, current record included; one
// reported failed leaves the file as it was.
template <typename Write>
bool CheckedWrite(const GbText& path, std::string_view password, RecordStore& store, Write write) {
  const std::optional<std::string> before = ReadWholeFile(path);
  if (!write()) {
    Check(ReadWholeFile(path) == before);
    return false;
  }
  std::optional<RecordStore> again = RecordStore::Open(path, true, password);
  Check(again && again->Fields() == store.Fields() && again->RecordCount() == store.RecordCount() &&
        again->ReadAll() == store.ReadAll());
  if (int current = store.CurrentRecord(); current > 0) {
    Check(again->GoTo(current));
    for (int field = 1; field <= static_cast<int>(store.Fields().size()); ++field) {
      Check(again->ReadField(field) == store.ReadField(field));
    }
  }
  return true;
}

void WriteAndReadBack(const GbText& path, const char* password) {
  std::optional<RecordStore> store = RecordStore::Open(path, false, password);
  if (!store) return;
  const std::vector<FieldSpec> fields = store->Fields();
  const int countBefore = store->RecordCount();
  if (CheckedWrite(path, password, *store, [&] { return store->Append(ValuesFor(fields, 41)); })) {
    Check(store->RecordCount() == countBefore + 1 && store->CurrentRecord() == countBefore + 1);
  }
  if (store->GoTo(1)) {
    CheckedWrite(path, password, *store, [&] { return store->Modify({ValuesFor(fields, 42)[0]}); });
  }
  CheckedWrite(path, password, *store, [&] { return store->Exchange(1, store->RecordCount()); });
  if (store->GoTo(store->RecordCount())) {
    CheckedWrite(path, password, *store, [&] { return store->MarkDeleted(); });
  }
  CheckedWrite(path, password, *store, [&] { return store->Purge(); });
  CheckedWrite(path, password, *store, [&] { return store->Compact(); });
  CheckedWrite(path, "new", *store, [&] { return store->SetPassword("new"); });
}

}  // namespace
}  // namespace quillo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quillo;
  const std::string given(reinterpret_cast<const char*>(data), size);
  const GbText path = ScratchFolder() + "/store.edb";
  for (const std::string& bytes : {given, WithChecksumsMadeRight(given)}) {
    Install(path, bytes);
    for (const char* password : {"", "317mqk9"}) {
      if (std::optional<RecordStore> store = RecordStore::Open(path, true, password)) {
        ReadEverything(*store, bytes.size());
      }
    }
    for (const char* password : {"", "317mqk9"}) {
      Install(path, bytes);
      WriteAndReadBack(path, password);
    }
  }
  return 0;
}
