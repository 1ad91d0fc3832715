// Password-protected record stores: one table of typed fields and numbered records per file.
// Each open is its own handle, so threads working on the same file never disturb each other.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/text.h"

namespace quillo {

enum class FieldType : std::uint8_t { kInt32 = 1, kText = 2, kBytes = 3 };

struct FieldSpec {
  GbText name;
  FieldType type = FieldType::kInt32;
  std::uint32_t maxTextBytes = 0;  // kText only: longer texts are cut on a character boundary
};

// Integer fields hold int32_t; text and byte-string fields hold bytes.
using FieldValue = std::variant<std::int32_t, std::string>;
using Record = std::vector<FieldValue>;

// The two tables of the system.
const std::vector<FieldSpec>& PhraseTableFields();    // "SJ": 失效, 功能, 注释 (60), 语录
const std::vector<FieldSpec>& EmoticonTableFields();  // "BQ": 序号, 格式 (10), 表情

class StoreHandle;

// One open store. Reads see the store as it was when it was opened or last written through
// this handle. Writes are durable and crash-safe when they return true.
class RecordStore {
 public:
  ~RecordStore();
  RecordStore(RecordStore&&) noexcept;
  RecordStore& operator=(RecordStore&&) noexcept;

  // Creates a new, empty store with no password; fails when the file exists.
  static bool Create(std::string_view path, const std::vector<FieldSpec>& fields);
  // Fails on a missing, damaged or foreign file, or a wrong password. An empty password opens
  // only a store that has none.
  static std::optional<RecordStore> Open(std::string_view path, bool readOnly,
                                         std::string_view password);

  const std::vector<FieldSpec>& Fields() const;
  int RecordCount() const;
  // Makes record `number` (1-based) current; false when out of range or unreadable.
  bool GoTo(int number);
  int CurrentRecord() const;
  // Field `number` (1-based) of the current record; nullopt without a current record.
  std::optional<FieldValue> ReadField(int field) const;
  std::optional<std::int32_t> ReadInt(int field) const;
  std::optional<std::string> ReadBytes(int field) const;  // text and byte-string fields
  // Every record in order, for filling a list in one pass.
  std::optional<std::vector<Record>> ReadAll() const;

  bool SetPassword(std::string_view password);
  // Appends a record from the leading fields given; the rest are 0 or empty. The new record
  // becomes current.
  bool Append(const Record& leadingFields);
  // Overwrites the leading fields of the current record; the rest keep their values.
  bool Modify(const Record& leadingFields);
  // Marks the current record deleted; Purge removes every marked record and renumbers.
  bool MarkDeleted();
  bool Purge();

 private:
  explicit RecordStore(std::unique_ptr<StoreHandle> handle);
  std::unique_ptr<StoreHandle> handle_;
};

// The stores opened by the application's handlers under their aliases ("SJ", "BQ"); at most
// one per alias, the last opened one is current. Closing matches the alias without regard to
// case, or the file name, or the full path.
class OpenStores {
 public:
  // Opens `path` under `alias`, replacing a store open under the same alias.
  RecordStore* Open(std::string_view path, std::string_view alias, bool readOnly,
                    std::string_view password);
  RecordStore* Current();
  void Close(std::string_view aliasOrPath);
  void CloseAll();

 private:
  struct Entry {
    GbText alias;
    GbText path;
    RecordStore store;
  };
  std::vector<Entry> open_;
  int current_ = -1;
};

}  // namespace quillo
