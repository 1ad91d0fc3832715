#include "delivery/keys.h"

namespace quillo {

SendMode SendModeOfSetting(int stored) {
  switch (stored) {
    case static_cast<int>(SendMode::kEnter): return SendMode::kEnter;
    case static_cast<int>(SendMode::kCtrlEnter): return SendMode::kCtrlEnter;
    default: return SendMode::kPasteOnly;
  }
}

std::vector<int> SendKeys(SendMode mode) {
  switch (mode) {
    case SendMode::kEnter: return {kKeyEnter};
    case SendMode::kCtrlEnter: return {kKeyControl, kKeyEnter};
    case SendMode::kPasteOnly: break;
  }
  return {};
}

}  // namespace quillo
