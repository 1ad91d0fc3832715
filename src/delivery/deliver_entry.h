// Delivering an entry into the chat input that has the keyboard focus.
#pragma once

#include <optional>

#include "delivery/entry_actions.h"

namespace quillo {

class Delivery;

// Row `row` of group `group` as its store holds it now; nothing when the store does not open or
// has no such row.
std::optional<EntryRef> StoredEntryAt(Delivery& delivery, int group, int row);
// Delivers the entry by its kind. False only when the chat did not read the paste.
bool DeliverEntry(Delivery& delivery, const EntryRef& entry);
// Pastes a text or file entry without sending; other kinds are left alone.
void PasteOnly(Delivery& delivery, const EntryRef& entry);

}  // namespace quillo
