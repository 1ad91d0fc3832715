#include "delivery/deliver_entry.h"

namespace quillo {

// Delivery of entries is built here by the chat delivery work; until then a click does nothing.
void DeliverEntry(Application&, ControlId, const GbText&) {}

void PasteOnly(Application&) {}

}  // namespace quillo
