#include "phrases/group_store.h"

#include "core/application.h"
#include "core/file.h"

namespace quillo {

GroupStore::GroupStore(Application& app, bool readOnly)
    : app_(app),
      readOnly_(readOnly),
      store_(app.stores.Open(app.currentGroup.storePath, kGroupStoreAlias, readOnly,
                             app.StorePassword())) {}

GroupStore::~GroupStore() {
  app_.stores.Close(kGroupStoreAlias);
  if (!readOnly_ && store_ != nullptr && app_.currentGroup.number >= 1) {
    PhraseGroup& group = app_.Group(app_.currentGroup.number);
    if (!group.listFilled) group.writtenBeforeFilled = true;
  }
}

std::optional<Record> GroupStore::ReadEntry(int number) { return ReadPhraseEntry(*store_, number); }

std::optional<Record> ReadPhraseEntry(RecordStore& store, int number) {
  if (!store.GoTo(number)) return std::nullopt;
  Record entry;
  for (int field = 1; field <= static_cast<int>(PhraseTableFields().size()); ++field) {
    std::optional<FieldValue> value = store.ReadField(field);
    if (!value) return std::nullopt;
    entry.push_back(std::move(*value));
  }
  return entry;
}

bool GroupStore::WriteEntry(int number, const Record& entry) {
  return store_->GoTo(number) && store_->Modify(entry);
}

void CreateMissingGroupStores(Application& app) {
  const GbText password = app.StorePassword();
  for (const PhraseGroup& group : app.groups) {
    if (PathExists(group.storePath)) continue;
    if (!RecordStore::Create(group.storePath, PhraseTableFields())) continue;
    // A new store has no password yet, so it opens without one.
    if (RecordStore* store = app.stores.Open(group.storePath, kGroupStoreAlias, false, "")) {
      store->SetPassword(password);
    }
    app.stores.Close(kGroupStoreAlias);
  }
}

void SetCurrentEntryCount(Application& app, int count) {
  app.currentGroup.entryCount = count;
  if (app.currentGroup.number >= 1) app.Group(app.currentGroup.number).entryCount = count;
}

}  // namespace quillo
