#include "delivery/keys.h"

namespace quillo {

std::vector<int> SendKeys(int sendMode) {
  switch (sendMode) {
    case kSendModeEnter: return {kKeyEnter};
    case kSendModeCtrlEnter: return {kKeyControl, kKeyEnter};
    default: return {};
  }
}

}  // namespace quillo
