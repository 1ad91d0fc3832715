// Delivering an entry into the chat input that has the keyboard focus.
#pragma once

#include "core/text.h"
#include "ui/widgets.h"

namespace quillo {

class Delivery;

// The row selected in `list` (a phrase list), whose entries live in the store at `storePath`.
// False only when the chat did not read the paste.
bool DeliverEntry(Delivery& delivery, ControlId list, const GbText& storePath);
// The current group's selected entry, pasted without sending.
void PasteOnly(Delivery& delivery);

}  // namespace quillo
