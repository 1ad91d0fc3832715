#include "delivery/paste_offer.h"

#include "delivery/clipboard_formats.h"

namespace quillo {

PasteOffer::PasteOffer(Desktop& desktop) : desktop_(desktop), state_(std::make_shared<State>()) {
  state_->chatProcess = desktop.WindowProcessId(desktop.ForegroundWindow());
}

bool PasteOffer::Offer(const ClipboardContent& content) {
  return desktop_.OfferClipboard(content, DeliveryMarks(), [state = state_](std::uint32_t reader) {
    if (state->pasteComing && reader != 0 && reader == state->chatProcess) state->chatHasRead = true;
    return state->chatHasRead;
  });
}

}  // namespace quillo
