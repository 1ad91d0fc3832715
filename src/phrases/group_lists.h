// Filling the three phrase lists from their stores, once per process, off the UI thread: the
// three stores are counted at once, so a group selected during start-up has its count, then a
// worker reads the rows and hands them to the lists on the UI thread.
#pragma once

#include <vector>

#include "phrases/group_store.h"
#include "ui/widgets.h"

namespace quillo {

// The image of a list row: the entry's kind, or 5 when its file was found missing.
inline constexpr int kInvalidEntryImage = 5;
int RowImage(std::int32_t invalidFlag, std::int32_t kind);
ListRow RowOfEntry(const PhraseEntry& entry);

}  // namespace quillo
