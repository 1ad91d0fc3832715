#include "delivery/delivery_in_flight.h"

#include "core/application.h"

namespace quillo {

DeliveryInFlight::DeliveryInFlight(Application& app, const ClipboardSnapshot& snapshot)
    : app_(app) {
  app_.deliveriesInFlight.push_back(&snapshot);
}

DeliveryInFlight::~DeliveryInFlight() { app_.deliveriesInFlight.pop_back(); }

void RestoreClipboardOfInterruptedDelivery(Application& app) {
  // An inner delivery's snapshot holds an outer delivery's text; an untaken one holds nothing.
  for (const ClipboardSnapshot* snapshot : app.deliveriesInFlight) {
    if (snapshot->taken) {
      RestoreClipboard(app.desktop, *snapshot);
      return;
    }
  }
}

}  // namespace quillo
