// The snapshots of the deliveries that are running, so that quitting in the middle of one (the
// tray menu works during a delivery's waits) still gives the user's clipboard back.
#pragma once

#include "delivery/clipboard_snapshot.h"

namespace quillo {

class Delivery;

// Registers a delivery's snapshot for the delivery's lifetime.
class DeliveryInFlight {
 public:
  DeliveryInFlight(Delivery& delivery, const ClipboardSnapshot& snapshot);
  ~DeliveryInFlight();
  DeliveryInFlight(const DeliveryInFlight&) = delete;
  DeliveryInFlight& operator=(const DeliveryInFlight&) = delete;

 private:
  Delivery& delivery_;
};

}  // namespace quillo
