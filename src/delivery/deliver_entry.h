// Delivering an entry into the chat input that has the keyboard focus.
#pragma once

#include "core/text.h"
#include "ui/widgets.h"

namespace quillo {

class Application;

// The row selected in `list` (a phrase list), whose entries live in the store at `storePath`.
void DeliverEntry(Application& app, ControlId list, const GbText& storePath);
// The current group's selected entry, pasted without sending.
void PasteOnly(Application& app);

}  // namespace quillo
