// The current group's record store as the phrase handlers use it: opened under the alias "SJ"
// with the store password for one handler, and closed when the handler is done with it.
#pragma once

#include <optional>

#include "core/record_store.h"

namespace quillo {

class Application;

inline constexpr char kGroupStoreAlias[] = "SJ";

class GroupStore {
 public:
  // Opens the current group's store; check the result before use.
  GroupStore(Application& app, bool readOnly);
  ~GroupStore();
  GroupStore(const GroupStore&) = delete;
  GroupStore& operator=(const GroupStore&) = delete;

  // A write before the group's list fill has arrived makes the fill read the store again.
  explicit operator bool() const { return store_ != nullptr; }
  RecordStore* operator->() const { return store_; }

  // The four fields of entry `number` (1-based).
  std::optional<Record> ReadEntry(int number);
  // Overwrites all four fields of entry `number`.
  bool WriteEntry(int number, const Record& entry);

 private:
  Application& app_;
  bool readOnly_;
  RecordStore* store_;
};

// The four fields of entry `number` (1-based) of a group store; nullopt when unreadable.
std::optional<Record> ReadPhraseEntry(RecordStore& store, int number);

// Creates each of the three group stores that is missing, protected by the store password.
void CreateMissingGroupStores(Application& app);

// The current group's entry count and its copy become `count`, the store's record count.
void SetCurrentEntryCount(Application& app, int count);

}  // namespace quillo
