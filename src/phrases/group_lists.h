// Filling the three phrase lists from their stores, once per process, off the UI thread.
#pragma once

#include <vector>

#include "core/record_store.h"
#include "ui/widgets.h"

namespace quillo {

class Application;

// The image of a list row: the entry's kind, or 5 when its file was found missing.
inline constexpr int kInvalidEntryImage = 5;
int RowImage(std::int32_t invalidFlag, std::int32_t kind);
ListRow RowOfRecord(const Record& record);

// Counts the three stores at once, so a group selected during start-up has its count, then
// reads the rows on a worker thread and hands them to the lists on the UI thread.
void StartFillingGroupLists(Application& app);

}  // namespace quillo
