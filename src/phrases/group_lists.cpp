#include "phrases/group_lists.h"

#include <memory>

#include "core/application.h"
#include "phrases/display_text.h"

namespace quillo {
namespace {

struct GroupFill {
  GbText storePath;
  std::vector<ListRow> rows;
  int count = 0;
  bool opened = false;
};

GroupFill ReadGroup(const GbText& storePath, const GbText& password) {
  GroupFill fill{storePath, {}, 0, false};
  std::optional<RecordStore> store = RecordStore::Open(storePath, true, password);
  if (!store) return fill;
  std::optional<std::vector<Record>> records = store->ReadAll();
  if (!records) return fill;
  fill.opened = true;
  fill.count = static_cast<int>(records->size());
  fill.rows.reserve(records->size());
  for (const Record& record : *records) fill.rows.push_back(RowOfRecord(record));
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
        group.entryCount = fill->count;
        if (app.currentGroup.number == i + 1) app.currentGroup.entryCount = fill->count;
        app.widgets.SetRows(group.list, std::move(fill->rows));
      });
    }
  });
}

}  // namespace quillo
