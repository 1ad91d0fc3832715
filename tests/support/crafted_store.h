// Record-store files laid out by hand the way a crafted file would be: they claim many records
// with few bytes behind them.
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
};

// A phrase store without a password whose meta slots both claim `records` records.
inline std::string StoreClaimingRecords(std::uint32_t records, Claim claim) {
  std::string bytes(store::kDataStart, '\0');
  auto add = [&](std::string_view part) {
    store::Extent extent{bytes.size(), static_cast<std::uint32_t>(part.size()), store::Crc32(part)};
    bytes += part;
    return extent;
  };
  store::Meta meta;
  meta.sequence = 1;
  meta.recordCount = records;
  meta.schema = add(store::EncodeSchema(PhraseTableFields()));
  const bool shared = claim == Claim::kSharedPagesAndRecord;
  const store::IndexEntry entry{
      shared ? add(store::EncodeRecord({0, 0, std::string(), std::string()})) : add({}), false};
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
    pages.push_back(add(page));
  }
  // Shared pages all have a full page's length; the last must match the records it holds.
  if (shared && pageCount > 1 && records % store::kPageRecords != 0) {
    pages.back().length = (records % store::kPageRecords) * store::kEntryBytes;
    pages.back().crc = store::Crc32(std::string_view(bytes).substr(pages.back().offset,
                                                                   pages.back().length));
  }
  meta.directory = add(store::EncodeExtents(pages));
  meta.fileEnd = bytes.size();
  meta.liveBytes = bytes.size() - store::kDataStart;
  const std::string slot = store::EncodeMeta(meta);
  bytes.replace(0, slot.size(), slot);
  bytes.replace(store::kSlotSize, slot.size(), slot);
  return bytes;
}

}  // namespace quillo::testing
