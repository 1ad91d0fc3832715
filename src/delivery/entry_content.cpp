// Reading and marking an entry in its group's store; each call opens and closes the store.
#include "core/application.h"
#include "core/record_store.h"
#include "delivery/entry_actions.h"
#include "phrases/group_lists.h"

namespace quillo {
namespace {

constexpr int kContentField = 4;

}  // namespace

std::optional<GbText> ReadEntryContent(Application& app, const EntryRef& entry) {
  std::optional<RecordStore> store = RecordStore::Open(entry.storePath, true, app.StorePassword());
  if (!store || !store->GoTo(entry.row + 1)) return std::nullopt;
  return store->ReadBytes(kContentField);
}

void MarkEntryInvalid(Application& app, const EntryRef& entry, std::string_view text) {
  {
    std::optional<RecordStore> store =
        RecordStore::Open(entry.storePath, false, app.StorePassword());
    // Only the first field, "失效", is given: the others keep their values.
    if (store && store->GoTo(entry.row + 1)) store->Modify({std::int32_t{1}});
  }
  const Control& list = app.widgets.Get(entry.list);
  if (entry.row < static_cast<int>(list.rows.size())) {
    ListRow row = list.rows[entry.row];
    row.image = kInvalidEntryImage;
    app.widgets.SetRow(entry.list, entry.row, std::move(row));
  }
  app.tips.ShowTip(2, text, 3);
}

}  // namespace quillo
