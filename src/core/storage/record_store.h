// Password-protected record stores: one table of typed fields and numbered records per file.
// Each open is its own handle, so threads working on the same file never disturb each other.
// The file format and its crash safety are described in core/store_format.h.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/text/text.h"

namespace quillo {

enum class FieldType : std::uint8_t { kInt32 = 1, kText = 2, kBytes = 3 };

struct FieldSpec {
  GbText name;
  FieldType type = FieldType::kInt32;
  std::uint32_t maxTextBytes = 0;  // kText only: longer texts are cut on a character boundary
  bool operator==(const FieldSpec&) const = default;
};

// Integer fields hold int32_t; text and byte-string fields hold bytes.
using FieldValue = std::variant<std::int32_t, std::string>;
using Record = std::vector<FieldValue>;

// The two tables of the system.
const std::vector<FieldSpec>& PhraseTableFields();    // "SJ": 失效, 功能, 注释 (60), 语录
const std::vector<FieldSpec>& EmoticonTableFields();  // "BQ": 序号, 格式 (10), 表情

class StoreHandle;

// One open store. Reads see the store as it was when it was opened or last written through
// this handle. Every write first takes up the latest state committed to the file by any handle,
// and is durable and crash-safe when it returns true: after a crash the file holds the state
// before or after the write. A file that fails to open is never written.
class RecordStore {
 public:
  ~RecordStore();
  RecordStore(RecordStore&&) noexcept;
  RecordStore& operator=(RecordStore&&) noexcept;

  // Creates a new, empty store with no password; fails when the file exists.
  static bool Create(std::string_view path, const std::vector<FieldSpec>& fields);
  // Fails on a missing, damaged or foreign file, or a wrong password; a file whose schema,
  // directory and index pages overlap or that claims more records than its bytes can hold
  // counts as damaged. Opening reads no record, so records that share bytes are found by the
  // reads they would make cost more than the file holds: whole reads hand over none of them,
  // GoTo refuses them once it has read as much as the file holds, and writes refuse the file.
  // A store with a password opens only with that password; a store without one opens with any
  // password, so a store whose creation ended before its password was set stays usable.
  static std::optional<RecordStore> Open(std::string_view path, bool readOnly,
                                         std::string_view password);

  const std::vector<FieldSpec>& Fields() const;
  // Records marked deleted count until they are purged.
  int RecordCount() const;
  // Makes record `number` (1-based) current; false, leaving no current record, when it is out
  // of range or unreadable.
  bool GoTo(int number);
  int CurrentRecord() const;  // 0 when there is none
  // Field `number` (1-based) of the current record; nullopt without a current record.
  std::optional<FieldValue> ReadField(int field) const;
  std::optional<std::int32_t> ReadInt(int field) const;
  std::optional<std::string> ReadBytes(int field) const;  // text and byte-string fields
  // Every record in order, for filling a list in one pass; nullopt if any is unreadable or
  // records share bytes.
  std::optional<std::vector<Record>> ReadAll() const;
  // Hands every record in order to `use`, which copies what it needs: the record it gets is
  // valid during the call only. False when a record is unreadable; the records before it have
  // been handed over. None is when records share bytes.
  bool ForEachRecord(const std::function<void(int number, const Record& record)>& use) const;

  // An empty password removes the password.
  bool SetPassword(std::string_view password);
  // Appends a record from the leading fields given; the rest are 0 or empty. The new record
  // becomes current. Values must have their field's type.
  bool Append(const Record& leadingFields);
  // Appends many records in one durable write; the last becomes current. A store holds at most
  // 1,048,576 records.
  bool AppendAll(const std::vector<Record>& records);
  // Overwrites the leading fields of the current record; the rest keep their values.
  bool Modify(const Record& leadingFields);
  // Records `first` and `second` (1-based) change places in one write, so a crash leaves
  // either order and never one record twice. The current record stays the same number.
  bool Exchange(int first, int second);
  // Marks the current record deleted; Purge removes every marked record and renumbers, leaving
  // no current record.
  bool MarkDeleted();
  bool Purge();
  // Rewrites the file without the space that earlier writes left behind. Writes do this by
  // themselves once that space outweighs the records.
  bool Compact();

 private:
  explicit RecordStore(std::unique_ptr<StoreHandle> handle);
  std::unique_ptr<StoreHandle> handle_;
};

}  // namespace quillo
