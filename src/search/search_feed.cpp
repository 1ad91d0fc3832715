// Keeping the index current: a group's store is read afresh off the UI thread after each change
// the phrase library tells of and the group's part of the index built there too; the index
// takes the built part on the UI thread, as the lists take their fill, so the UI thread never
// waits for a build.
#include <memory>

#include "core/storage/record_store.h"
#include "phrases/entry_text.h"
#include "phrases/group_store.h"
#include "search/search.h"

namespace quillo {
namespace {

SearchEntry SearchEntryOf(const PhraseEntry& entry) {
  // A password is found by its comment; its content never leaves the store.
  if (entry.kind == kPasswordInput) return {entry.comment, {}, true};
  return {entry.comment, entry.content, false};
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
    const std::optional<PhraseEntry> entry = ReadPhraseEntry(*store, number);
    entries.push_back(entry ? SearchEntryOf(*entry) : SearchEntry{});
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
  GroupRead& read = reads_[number - 1];
  // A disabled group is not offered, so nothing of it is found.
  if (!phrases_.Group(number).enabled) {
    index_.TakeGroup(number - 1, SearchGroup());
    if (open_) ShowResults();
    return;
  }
  read.running = true;
  read.again = false;
  const GbText path = phrases_.StorePath(number);
  const GbText password = services_.StorePassword();
  const bool started = services_.loop.StartWorker([this, number, path, password] {
    auto built = std::make_shared<std::optional<SearchGroup>>();
    if (const std::optional<std::vector<SearchEntry>> entries = ReadSearchEntries(path, password)) built->emplace(*entries);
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
