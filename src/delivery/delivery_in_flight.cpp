#include "delivery/delivery_in_flight.h"

namespace quillo {

DeliveryInFlight::DeliveryInFlight(DeliveriesInFlight& running, const ClipboardSnapshot& snapshot)
    : running_(running) {
  running_.snapshots_.push_back(&snapshot);
}

DeliveryInFlight::~DeliveryInFlight() { running_.snapshots_.pop_back(); }

void DeliveriesInFlight::RestoreOutermost(Clipboard& clipboard) const {
  // An inner delivery's snapshot holds an outer delivery's text; an untaken one holds nothing.
  for (const ClipboardSnapshot* snapshot : snapshots_) {
    if (snapshot->taken) {
      RestoreUsersClipboard(clipboard, *snapshot);
      return;
    }
  }
}

}  // namespace quillo
