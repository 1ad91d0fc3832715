// The data folder in a headless user's profile and the phrase stores in it, written and read
// as the program's own entries.
#pragma once

#include <ostream>
#include <string_view>
#include <vector>

#include "core/storage/file.h"
#include "core/storage/record_store.h"
#include "headless/headless_vault.h"
#include "phrases/group_store.h"
#include "phrases/password_content.h"
#include "ui/services.h"

namespace quillo {

inline std::ostream& operator<<(std::ostream& out, const PhraseEntry& entry) {
  return out << "{" << entry.invalid << ", " << entry.kind << ", " << GbToUtf8(entry.comment)
             << ", " << GbToUtf8(entry.content) << "}";
}

}  // namespace quillo

namespace quillo::testing {

inline GbText DataFolderIn(const GbText& profile) { return profile + "\\AppData\\Roaming\\Quillo数据"; }

inline GbText StorePathIn(const GbText& profile, int group) {
  static constexpr const char* kNames[] = {"\\Data.edb", "\\Data2.edb", "\\Data3.edb"};
  return DataFolderIn(profile) + kNames[group - 1];
}

inline void MakeDataFolderIn(const GbText& profile) {
  CreateFolder(profile + "\\AppData");
  CreateFolder(profile + "\\AppData\\Roaming");
  CreateFolder(DataFolderIn(profile));
}

// A password as this user's program stores it, protected.
inline GbText StoredPassword(std::string_view password) {
  HeadlessVault vault;
  return ProtectPassword(vault, password).value_or(GbText());
}

// A text reply whose comment and content are both `text`.
inline PhraseEntry Reply(std::string_view text) { return {0, 0, GbText(text), GbText(text)}; }

// An entry of `kind` (0 text, 1 send file, 2 open file, 3 web page, 4 password) whose comment is
// the start of its content.
inline PhraseEntry Entry(std::int32_t kind, const GbText& content, std::int32_t invalid = 0) {
  return {invalid, kind, CutToBytes(content, 60), content};
}

inline bool WriteGroupStore(const GbText& path, const std::vector<PhraseEntry>& entries) {
  if (!RecordStore::Create(path, PhraseTableFields())) return false;
  std::optional<RecordStore> store = RecordStore::Open(path, false, "");
  if (!store) return false;
  std::vector<Record> records;
  for (const PhraseEntry& entry : entries) records.push_back(RecordOf(entry));
  return (records.empty() || store->AppendAll(records)) && store->SetPassword(kDefaultStorePassword);
}

// The store's entries; none when it cannot be opened.
inline std::vector<PhraseEntry> ReadGroupStore(const GbText& path) {
  std::optional<RecordStore> store = RecordStore::Open(path, true, kDefaultStorePassword);
  std::vector<PhraseEntry> entries;
  if (!store) return entries;
  for (const Record& record : store->ReadAll().value_or(std::vector<Record>{})) {
    entries.push_back(PhraseEntryOf(record));
  }
  return entries;
}

// Flips one bit of `text` where the store file holds it, as a failing disk would: the record
// that holds it no longer reads. False when the text is not found.
inline bool DamageStoredText(const GbText& path, std::string_view text) {
  std::optional<std::string> bytes = ReadWholeFile(path);
  if (!bytes) return false;
  const std::size_t at = bytes->find(text);
  if (at == std::string::npos) return false;
  (*bytes)[at] ^= 1;
  return WriteFileAtomically(path, *bytes);
}

}  // namespace quillo::testing
