// The snapshots of the deliveries that are running, so that quitting in the middle of one (the
// tray menu works during a delivery's waits) still gives the user's clipboard back.
#pragma once

#include <vector>

#include "delivery/clipboard_snapshot.h"

namespace quillo {

// The running deliveries' snapshots, outermost first.
class DeliveriesInFlight {
 public:
  // Puts back what the outermost running delivery found, which is the user's own.
  void RestoreOutermost(Clipboard& clipboard) const;

 private:
  friend class DeliveryInFlight;
  std::vector<const ClipboardSnapshot*> snapshots_;
};

// Registers a delivery's snapshot for the delivery's lifetime.
class DeliveryInFlight {
 public:
  DeliveryInFlight(DeliveriesInFlight& running, const ClipboardSnapshot& snapshot);
  ~DeliveryInFlight();
  DeliveryInFlight(const DeliveryInFlight&) = delete;
  DeliveryInFlight& operator=(const DeliveryInFlight&) = delete;

 private:
  DeliveriesInFlight& running_;
};

}  // namespace quillo
