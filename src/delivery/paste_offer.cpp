#include "delivery/paste_offer.h"

#include "delivery/clipboard_formats.h"

namespace quillo {

PasteOffer::PasteOffer(Desktop& desktop)
    : desktop_(desktop),
      state_(std::make_shared<State>(ChatReaders(desktop, desktop.ForegroundWindow()))) {}

bool PasteOffer::Offer(const ClipboardContent& content) {
  return desktop_.OfferClipboard(content, DeliveryMarks(), [state = state_](std::uint32_t reader) {
    if (state->pasteComing && !state->chatHasRead) {
      state->chatHasRead = reader == 0 || state->chat.Includes(reader);
    }
    return state->chatHasRead;
  });
}

}  // namespace quillo
