// Record-store files laid out by hand: as a freshly rewritten file would be, or the way a
// crafted file would be, claiming many records with few bytes behind them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/storage/record_store.h"
#include "core/storage/store_format.h"

namespace quillo::testing {

enum class Claim {
  // Every directory entry names the same index page, every index entry the same record.
  kSharedPagesAndRecord,
  // Index pages of their own, every entry naming an empty record.
  kEmptyRecords,
  // Index pages of their own, every entry naming one record that takes half the file.
  kOneLargeRecord,
};

// The bytes of a store file, its parts added one after the other behind the meta slots.
class StoreLayout {
 public:
  store::Extent Add(std::string_view part) {
    store::Extent extent{bytes_.size(), static_cast<std::uint32_t>(part.size()),
                         store::Crc32(part)};
    bytes_ += part;
    return extent;
  }
  std::string_view Bytes() const { return bytes_; }
  // The file with both meta slots describing `meta`, which gets the file's end.
  std::string Finish(store::Meta meta) {
    meta.fileEnd = bytes_.size();
    meta.liveBytes = bytes_.size() - store::kDataStart;
    const std::string slot = store::EncodeMeta(meta);
    bytes_.replace(0, slot.size(), slot);
    bytes_.replace(store::kSlotSize, slot.size(), slot);
    return std::move(bytes_);
  }

 private:
  std::string bytes_ = std::string(store::kDataStart, '\0');
};

// A phrase store without a password whose meta slots both claim `records` records.
inline std::string StoreClaimingRecords(std::uint32_t records, Claim claim) {
  StoreLayout layout;
  store::Meta meta;
  meta.sequence = 1;
  meta.recordCount = records;
  meta.schema = layout.Add(store::EncodeSchema(PhraseTableFields()));
  const bool shared = claim == Claim::kSharedPagesAndRecord;
  std::string record;
  if (shared) record = store::EncodeRecord({0, 0, std::string(), std::string()});
  if (claim == Claim::kOneLargeRecord) {
    record = store::EncodeRecord({0, 0, std::string(), std::string(records * 32, 'x')});
  }
  const store::IndexEntry entry{layout.Add(record), false};
  const std::size_t pageCount = (records + store::kPageRecords - 1) / store::kPageRecords;
  std::vector<store::Extent> pages;
  for (std::size_t p = 0; p < pageCount; ++p) {
    if (shared && p > 0) {
      pages.push_back(pages[0]);
      continue;
    }
    std::size_t inPage =
        std::min<std::size_t>(store::kPageRecords, records - p * store::kPageRecords);
    std::vector<store::IndexEntry> entries(inPage, entry);
    std::string page;
    store::AppendEntries(entries.data(), entries.size(), page);
    pages.push_back(layout.Add(page));
  }
  // Shared pages all have a full page's length; the last must match the records it holds.
  if (shared && pageCount > 1 && records % store::kPageRecords != 0) {
    pages.back().length = (records % store::kPageRecords) * store::kEntryBytes;
    pages.back().crc =
        store::Crc32(layout.Bytes().substr(pages.back().offset, pages.back().length));
  }
  meta.directory = layout.Add(store::EncodeExtents(pages));
  return layout.Finish(meta);
}

}  // namespace quillo::testing
