#include "delivery/delivery_in_flight.h"

#include "delivery/delivery.h"

namespace quillo {

DeliveryInFlight::DeliveryInFlight(Delivery& delivery, const ClipboardSnapshot& snapshot)
    : delivery_(delivery) {
  delivery_.deliveriesInFlight.push_back(&snapshot);
}

DeliveryInFlight::~DeliveryInFlight() { delivery_.deliveriesInFlight.pop_back(); }

void Delivery::RestoreClipboardOfInterruptedDelivery() {
  // An inner delivery's snapshot holds an outer delivery's text; an untaken one holds nothing.
  for (const ClipboardSnapshot* snapshot : deliveriesInFlight) {
    if (snapshot->taken) {
      RestoreUsersClipboard(desktop, *snapshot);
      return;
    }
  }
}

}  // namespace quillo
