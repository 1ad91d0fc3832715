// Keeping the index current: a group's part of the index is built off the UI thread, from the
// entries the list fill read at start-up and after a restore, and from the group's store read
// afresh after each change the phrase library tells of; the index takes the built part on the
// UI thread, as the lists take their fill, so the UI thread never waits for a build and each
// store is read once.
#include <memory>

#include "core/storage/record_store.h"
#include "phrases/entry_text.h"
#include "phrases/group_store.h"
#include "search/search.h"

namespace quillo {
namespace {

SearchEntry SearchEntryOf(PhraseEntry entry) {
  // A password is found by its comment; its content never leaves the store.
  if (entry.kind == kPasswordInput) return {std::move(entry.comment), {}, true};
  return {std::move(entry.comment), std::move(entry.content), false};
}

// Every entry of the store in list order; a damaged record stands as an empty entry, so the
// positions stay those of the list's rows. Nothing when the store does not open.
std::optional<std::vector<SearchEntry>> ReadSearchEntries(const GbText& path, const GbText& password) {
  std::optional<RecordStore> store = RecordStore::Open(path, true, password);
  if (!store) return std::nullopt;
  std::vector<SearchEntry> entries;
  const int count = store->RecordCount();
  entries.reserve(static_cast<std::size_t>(count));
  store->ForEachRecord([&](int, const Record& record) { entries.push_back(SearchEntryOf(PhraseEntryOf(record))); });
  for (int number = static_cast<int>(entries.size()) + 1; number <= count; ++number) {
    std::optional<PhraseEntry> entry = ReadPhraseEntry(*store, number);
    entries.push_back(entry ? SearchEntryOf(std::move(*entry)) : SearchEntry{});
  }
  return entries;
}

}  // namespace

void Search::ReadGroupAgain(int number) {
  GroupRead& read = reads_[number - 1];
  if (read.running) {
    read.again = true;
    return;
  }
  StartGroupRead(number);
}

void Search::StartGroupRead(int number) {
  // A disabled group is not offered, so nothing of it is found.
  if (!phrases_.Group(number).enabled) {
    index_.TakeGroup(number - 1, SearchGroup());
    if (open_) ShowResults();
    return;
  }
  // Until the group's list fill arrives, its entries come with it.
  if (!phrases_.Group(number).listFilled) return;
  const GbText path = phrases_.StorePath(number);
  const GbText password = services_.StorePassword();
  StartGroupBuild(number, [path, password] { return ReadSearchEntries(path, password); });
}

void Search::TakeFilledEntries(int number, std::vector<PhraseEntry> entries) {
  if (!phrases_.Group(number).enabled) return;
  GroupRead& read = reads_[number - 1];
  // A build running may hold older entries: the store is read once more after it.
  if (read.running) {
    read.again = true;
    return;
  }
  auto handed = std::make_shared<std::vector<PhraseEntry>>(std::move(entries));
  StartGroupBuild(number, [handed] {
    std::vector<SearchEntry> converted;
    converted.reserve(handed->size());
    for (PhraseEntry& entry : *handed) converted.push_back(SearchEntryOf(std::move(entry)));
    handed->clear();
    return std::optional(std::move(converted));
  });
}

void Search::StartGroupBuild(int number, std::function<std::optional<std::vector<SearchEntry>>()> entries) {
  GroupRead& read = reads_[number - 1];
  read.running = true;
  read.again = false;
  const bool started = services_.loop.StartWorker([this, number, entries] {
    auto built = std::make_shared<std::optional<SearchGroup>>();
    if (const std::optional<std::vector<SearchEntry>> given = entries()) built->emplace(*given);
    services_.loop.RunOnUiThread([this, number, built] {
      GroupRead& done = reads_[number - 1];
      done.running = false;
      if (*built) index_.TakeGroup(number - 1, std::move(**built));
      if (done.again) {
        StartGroupRead(number);
      } else if (open_) {
        ShowResults();
      }
    });
  });
  if (!started) read.running = false;
}

}  // namespace quillo
