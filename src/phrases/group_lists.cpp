#include "phrases/group_lists.h"

#include <memory>

#include "core/application.h"
#include "phrases/display_text.h"
#include "phrases/group_store.h"

namespace quillo {
namespace {

struct GroupFill {
  GbText storePath;
  std::vector<ListRow> rows;
  int count = 0;
  bool opened = false;
};

// Stands for a record that cannot be read, so that row r still shows record r + 1.
ListRow UnreadableRow() { return {0, "（此条已损坏，无法读取）", ""}; }

GroupFill ReadGroup(const GbText& storePath, const GbText& password) {
  GroupFill fill{storePath, {}, 0, false};
  std::optional<RecordStore> store = RecordStore::Open(storePath, true, password);
  if (!store) return fill;
  const int count = store->RecordCount();
  fill.rows.reserve(count);
  store->ForEachRecord(
      [&](int, const Record& record) { fill.rows.push_back(RowOfRecord(record)); });
  // Past a damaged record, one record at a time.
  for (int number = static_cast<int>(fill.rows.size()) + 1; number <= count; ++number) {
    const std::optional<Record> record = ReadPhraseEntry(*store, number);
    fill.rows.push_back(record ? RowOfRecord(*record) : UnreadableRow());
  }
  fill.opened = true;
  fill.count = count;
  return fill;
}

}  // namespace

int RowImage(std::int32_t invalidFlag, std::int32_t kind) {
  return invalidFlag == 1 ? kInvalidEntryImage : kind;
}

ListRow RowOfRecord(const Record& record) {
  auto integer = [&](std::size_t i) {
    return i < record.size() && std::holds_alternative<std::int32_t>(record[i])
               ? std::get<std::int32_t>(record[i]) : 0;
  };
  auto bytes = [&](std::size_t i) {
    return i < record.size() && std::holds_alternative<std::string>(record[i])
               ? std::get<std::string>(record[i]) : std::string();
  };
  return {RowImage(integer(0), integer(1)), bytes(2), DisplayTextOfEntry(integer(1), bytes(3))};
}

void StartFillingGroupLists(Application& app) {
  const GbText password = app.StorePassword();
  for (PhraseGroup& group : app.groups) {
    std::optional<RecordStore> store = RecordStore::Open(group.storePath, true, password);
    group.entryCount = store ? store->RecordCount() : 0;
  }
  std::array<GbText, kGroupCount> paths;
  for (int i = 0; i < kGroupCount; ++i) paths[i] = app.groups[i].storePath;
  app.desktop.StartWorker([&app, paths, password] {
    for (int i = 0; i < kGroupCount; ++i) {
      auto fill = std::make_shared<GroupFill>(ReadGroup(paths[i], password));
      if (!fill->opened) continue;
      app.desktop.RunOnUiThread([&app, i, fill] {
        PhraseGroup& group = app.groups[i];
        // An entry saved or deleted meanwhile is not in what the worker read.
        if (group.writtenBeforeFilled) *fill = ReadGroup(group.storePath, app.StorePassword());
        group.listFilled = true;
        if (!fill->opened) return;
        group.entryCount = fill->count;
        if (app.currentGroup.number == i + 1) app.currentGroup.entryCount = fill->count;
        app.widgets.SetRows(group.list, std::move(fill->rows));
      });
    }
  });
}

}  // namespace quillo
