/*
 * Converts between a group store's four-field records and PhraseEntry, and wraps an open store for
 * one handler. If the handler opened the store for writing and the group's list fill has not
 * arrived, the destructor flags the group so the fill reads the store again. The free functions
 * read one entry field by field, protect passwords stored in the clear, and create missing stores.
 */
#include "phrases/group_store.h"

#include "core/storage/file.h"
#include "phrases/entry_text.h"
#include "phrases/password_content.h"
#include "phrases/phrase_library.h"

namespace quillo {

// A record holding only int32 1 gives invalid 1, kind 0, and an empty comment and content.
PhraseEntry PhraseEntryOf(const Record& record) {
  auto integer = [&](std::size_t i) {
    return i < record.size() && std::holds_alternative<std::int32_t>(record[i])
               ? std::get<std::int32_t>(record[i]) : 0;
  };
  auto bytes = [&](std::size_t i) {
    return i < record.size() && std::holds_alternative<std::string>(record[i])
               ? std::get<std::string>(record[i]) : std::string();
  };
  return {integer(0), integer(1), bytes(2), bytes(3)};
}

Record RecordOf(const PhraseEntry& entry) {
  return {entry.invalid, entry.kind, entry.comment, entry.content};
}

GroupStore::GroupStore(PhraseGroup* group, const GbText& path, const GbText& password, bool readOnly)
    : group_(group), readOnly_(readOnly), store_(RecordStore::Open(path, readOnly, password)) {}

// Any writable open sets the flag, even one that wrote nothing.
GroupStore::~GroupStore() {
  if (!readOnly_ && store_ && group_ != nullptr && !group_->listFilled) group_->writtenBeforeFilled = true;
}

std::optional<PhraseEntry> GroupStore::ReadEntry(int number) { return ReadPhraseEntry(*store_, number); }

// Fields are read one at a time, so one bad field makes only this entry unreadable. The list fill
// relies on this to step past damaged records.
std::optional<PhraseEntry> ReadPhraseEntry(RecordStore& store, int number) {
  if (!store.GoTo(number)) return std::nullopt;
  Record entry;
  for (int field = 1; field <= static_cast<int>(PhraseTableFields().size()); ++field) {
    std::optional<FieldValue> value = store.ReadField(field);
    if (!value) return std::nullopt;
    entry.push_back(std::move(*value));
  }
  return PhraseEntryOf(entry);
}

bool GroupStore::WriteEntry(int number, const PhraseEntry& entry) {
  return store_->GoTo(number) && store_->Modify(RecordOf(entry));
}

bool GroupStore::MarkInvalid(int number) {
  // Only the first field, "失效", is given: the others keep their values.
  static_assert(kInvalidField == 1);
  return store_->GoTo(number) && store_->Modify({std::int32_t{1}});
}

bool HoldsClearPassword(const PhraseEntry& entry) {
  return entry.kind == kPasswordInput && !entry.content.empty() &&
         !IsProtectedPassword(entry.content);
}

// Works on a ReadAll snapshot and writes record i back at number i + 1. A password that cannot be
// protected is left alone and makes the result false, but the loop continues. Compact runs even
// after a failure.
bool ProtectClearPasswords(const GbText& path, const GbText& password, SecretVault& vault) {
  std::optional<RecordStore> store = RecordStore::Open(path, false, password);
  if (!store) return false;
  std::optional<std::vector<Record>> records = store->ReadAll();
  if (!records) return false;
  bool done = true;
  for (std::size_t i = 0; i < records->size(); ++i) {
    PhraseEntry entry = PhraseEntryOf((*records)[i]);
    if (!HoldsClearPassword(entry)) continue;
    std::optional<GbText> stored = ProtectPassword(vault, entry.content);
    if (!stored) {
      done = false;
      continue;
    }
    if (entry.comment == EarlierPasswordComment(entry.content)) {
      entry.comment = MakeComment(kPasswordInput, entry.content);
    }
    entry.content = std::move(*stored);
    // done comes last, so an earlier failure does not skip this write.
    done = store->GoTo(static_cast<int>(i) + 1) && store->Modify(RecordOf(entry)) && done;
  }
  // The replaced records' bytes stay in the file until it is rewritten.
  return store->Compact() && done;
}

// An existing path is left alone. If creating or opening fails, that store is skipped.
void CreateMissingGroupStores(const GbText (&paths)[3], const GbText& password) {
  for (const GbText& path : paths) {
    if (PathExists(path)) continue;
    if (!RecordStore::Create(path, PhraseTableFields())) continue;
    // A new store has no password yet, so it opens without one.
    if (std::optional<RecordStore> store = RecordStore::Open(path, false, "")) {
      store->SetPassword(password);
    }
  }
}

}  // namespace quillo
