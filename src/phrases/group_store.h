// A group's record store as the phrase handlers use it: the stored entry and its record, and
// a group's store opened for one handler, closed when the handler is done with it.
#pragma once

#include <optional>

#include "core/ports/secret_vault.h"
#include "core/storage/record_store.h"

namespace quillo {

struct PhraseGroup;

// Fields of table "SJ", 1-based: "失效", "功能", "注释", "语录".
inline constexpr int kInvalidField = 1;
inline constexpr int kContentField = 4;

// One stored entry.
struct PhraseEntry {
  std::int32_t invalid = 0;  // 1 once its file was found missing
  std::int32_t kind = 0;
  GbText comment;
  GbText content;
  bool operator==(const PhraseEntry&) const = default;
};

// A field missing or of the wrong type reads as 0 or empty.
PhraseEntry PhraseEntryOf(const Record& record);
Record RecordOf(const PhraseEntry& entry);

class GroupStore {
 public:
  // Opens `path`, the store of `group` (none: no group is shown); check the result before use.
  GroupStore(PhraseGroup* group, const GbText& path, const GbText& password, bool readOnly);
  ~GroupStore();
  GroupStore(const GroupStore&) = delete;
  GroupStore& operator=(const GroupStore&) = delete;

  // A write before the group's list fill has arrived makes the fill read the store again.
  explicit operator bool() const { return store_.has_value(); }
  RecordStore* operator->() { return &*store_; }

  // Entry `number` (1-based).
  std::optional<PhraseEntry> ReadEntry(int number);
  // Overwrites all four fields of entry `number`.
  bool WriteEntry(int number, const PhraseEntry& entry);
  // Entry `number` was found pointing at a file that is gone; its other fields stay.
  bool MarkInvalid(int number);

 private:
  PhraseGroup* group_;
  bool readOnly_;
  std::optional<RecordStore> store_;
};

// Entry `number` (1-based) of a group store, field by field; nullopt when unreadable.
std::optional<PhraseEntry> ReadPhraseEntry(RecordStore& store, int number);

// True when `entry` is a password that an earlier version stored in the clear.
bool HoldsClearPassword(const PhraseEntry& entry);
// Protects every password of the store at `path` that is stored in the clear, and replaces the
// comments that showed its characters. The store is then rewritten, so no clear copy is left in
// the file. False when any step failed; the entries done stay done.
bool ProtectClearPasswords(const GbText& path, const GbText& password, SecretVault& vault);

// Creates each of the group stores at `paths` that is missing, protected by `password`.
void CreateMissingGroupStores(const GbText (&paths)[3], const GbText& password);

}  // namespace quillo
