// Reading and marking an entry in its group's store; each call opens and closes the store.
#include "core/record_store.h"
#include "delivery/delivery.h"
#include "delivery/entry_actions.h"
#include "phrases/group_lists.h"

namespace quillo {

std::optional<GbText> ReadEntryContent(Delivery& delivery, const EntryRef& entry) {
  std::optional<RecordStore> store = RecordStore::Open(entry.storePath, true, delivery.StorePassword());
  if (!store || !store->GoTo(entry.row + 1)) return std::nullopt;
  return store->ReadBytes(kContentField);
}

void MarkEntryInvalid(Delivery& delivery, const EntryRef& entry, std::string_view text) {
  {
    std::optional<RecordStore> store =
        RecordStore::Open(entry.storePath, false, delivery.StorePassword());
    // Only the first field, "失效", is given: the others keep their values.
    static_assert(kInvalidField == 1);
    if (store && store->GoTo(entry.row + 1)) store->Modify({std::int32_t{1}});
  }
  const Control& list = delivery.widgets.Get(entry.list);
  if (entry.row < static_cast<int>(list.rows.size())) {
    ListRow row = list.rows[entry.row];
    row.image = kInvalidEntryImage;
    delivery.widgets.SetRow(entry.list, entry.row, std::move(row));
  }
  delivery.tips.ShowTip(TipKind::kRefusal, text, 3);
}

}  // namespace quillo
