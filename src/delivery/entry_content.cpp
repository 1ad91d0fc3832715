// Marking an entry in its group's store; the call opens and closes the store.
#include "core/record_store.h"
#include "delivery/delivery.h"
#include "delivery/entry_actions.h"
#include "phrases/group_lists.h"

namespace quillo {

void MarkEntryInvalid(Delivery& delivery, const EntryRef& entry, std::string_view text) {
  const PhraseGroup& group = delivery.phrases.Group(entry.group);
  {
    std::optional<RecordStore> store =
        RecordStore::Open(group.storePath, false, delivery.StorePassword());
    // Only the first field, "失效", is given: the others keep their values.
    static_assert(kInvalidField == 1);
    if (store && store->GoTo(entry.row + 1)) store->Modify({std::int32_t{1}});
  }
  PhraseEntry marked = entry.stored;
  marked.invalid = 1;
  if (entry.row < static_cast<int>(delivery.widgets.Get(group.list).rows.size())) {
    delivery.widgets.SetRow(group.list, entry.row, RowOfEntry(marked));
  }
  delivery.tips.ShowTip(TipKind::kRefusal, text, 3);
}

}  // namespace quillo
