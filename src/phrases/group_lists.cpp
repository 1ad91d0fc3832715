#include "phrases/group_lists.h"

#include <memory>

#include "core/storage/diagnostic_log.h"
#include "phrases/display_text.h"
#include "phrases/group_store.h"
#include "phrases/phrase_library.h"

namespace quillo {
namespace {

struct GroupFill {
  GbText storePath;
  std::vector<ListRow> rows;
  std::vector<PhraseEntry> entries;  // what the rows show, as stored
  int count = 0;
  bool opened = false;
  bool holdsClearPassword = false;  // written by an earlier version
};

// Stands for a record that cannot be read, so that row r still shows record r + 1.
ListRow UnreadableRow() { return {0, "（此条已损坏，无法读取）", ""}; }

GroupFill ReadGroup(const GbText& storePath, const GbText& password) {
  GroupFill fill{storePath, {}, {}, 0, false};
  std::optional<RecordStore> store = RecordStore::Open(storePath, true, password);
  if (!store) return fill;
  const int count = store->RecordCount();
  fill.rows.reserve(count);
  fill.entries.reserve(count);
  auto add = [&](PhraseEntry entry) {
    fill.rows.push_back(RowOfEntry(entry));
    fill.holdsClearPassword = fill.holdsClearPassword || HoldsClearPassword(entry);
    fill.entries.push_back(std::move(entry));
  };
  store->ForEachRecord([&](int, const Record& record) { add(PhraseEntryOf(record)); });
  // Past a damaged record, one record at a time.
  for (int number = static_cast<int>(fill.rows.size()) + 1; number <= count; ++number) {
    const std::optional<PhraseEntry> entry = ReadPhraseEntry(*store, number);
    if (entry) {
      add(std::move(*entry));
    } else {
      fill.rows.push_back(UnreadableRow());
      fill.entries.emplace_back();
    }
  }
  fill.opened = true;
  fill.count = count;
  return fill;
}

}  // namespace

int RowImage(std::int32_t invalidFlag, std::int32_t kind) {
  return invalidFlag == 1 ? kInvalidEntryImage : kind;
}

ListRow RowOfEntry(const PhraseEntry& entry) {
  return {RowImage(entry.invalid, entry.kind), RowTextOfComment(entry.comment),
          DisplayTextOfEntry(entry.kind, entry.content)};
}

void PhraseLibrary::ProtectStoredPasswords(const PhraseGroup& group) {
  if (!ProtectClearPasswords(StorePath(group.number), services_.StorePassword(), services_.vault)) {
    LogFailure("protecting the passwords of a group store", StorePath(group.number));
  }
}

void PhraseLibrary::StartFillingGroupLists() {
  const GbText password = services_.StorePassword();
  std::array<GbText, kGroupCount> paths;
  for (PhraseGroup& group : groups_) {
    // Called again after a restore: the fill starts over.
    group.listFilled = false;
    group.writtenBeforeFilled = false;
    paths[group.number - 1] = StorePath(group.number);
    std::optional<RecordStore> store = RecordStore::Open(paths[group.number - 1], true, password);
    group.entryCount = store ? store->RecordCount() : 0;
  }
  const int generation = ++listFillGeneration_;
  services_.loop.StartWorker([this, paths, password, generation] {
    for (int i = 0; i < kGroupCount; ++i) {
      // Posted also when the store did not open, so the group counts as filled.
      auto fill = std::make_shared<GroupFill>(ReadGroup(paths[i], password));
      services_.loop.RunOnUiThread([this, i, fill, generation] {
        if (generation != listFillGeneration_) return;
        PhraseGroup& group = groups_[i];
        // Protected here, where no other write of the panel's can come between.
        if (fill->holdsClearPassword) ProtectStoredPasswords(group);
        // An entry saved or deleted meanwhile is not in what the worker read.
        if (group.writtenBeforeFilled || fill->holdsClearPassword) {
          *fill = ReadGroup(StorePath(group.number), services_.StorePassword());
        }
        group.listFilled = true;
        if (!fill->opened) return;
        group.entryCount = fill->count;
        services_.widgets.SetRows(group.list, std::move(fill->rows));
        onEntriesRead(group.number, std::move(fill->entries));
      });
    }
  });
}

}  // namespace quillo
