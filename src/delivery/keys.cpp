/*
 * Translates the stored "发送规则" number into a SendMode, and a SendMode into the key combination
 * pressed after a paste. Unknown numbers fall back to paste only.
 */
#include "delivery/keys.h"

namespace quillo {

SendMode SendModeOfSetting(int stored) {
  switch (stored) {
    case static_cast<int>(SendMode::kEnter): return SendMode::kEnter;
    case static_cast<int>(SendMode::kCtrlEnter): return SendMode::kCtrlEnter;
    default: return SendMode::kPasteOnly;
  }
}

std::vector<Key> SendKeys(SendMode mode) {
  switch (mode) {
    case SendMode::kEnter: return {Key::kEnter};
    case SendMode::kCtrlEnter: return {Key::kControl, Key::kEnter};
    case SendMode::kPasteOnly: break;
  }
  // Paste only falls out of the switch and returns an empty list, so no key follows.
  return {};
}

}  // namespace quillo
