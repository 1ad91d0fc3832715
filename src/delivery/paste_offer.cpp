/*
 * Offers delivery content as clipboard promises and watches who redeems them. The chat's programs
 * are fixed at construction from the window in front. The read handler shares State so that
 * PasteComing and ChatHasRead see its result.
 */
#include "delivery/paste_offer.h"

#include "delivery/clipboard_formats.h"

namespace quillo {

PasteOffer::PasteOffer(Clipboard& clipboard, OtherWindows& others)
    : clipboard_(clipboard),
      state_(std::make_shared<State>(ChatReaders(others, others.ForegroundWindow()))) {}

bool PasteOffer::Offer(const ClipboardContent& content) {
  // The handler keeps its own shared_ptr, so State lives as long as the clipboard keeps the
  // handler.
  return clipboard_.OfferClipboard(content, DeliveryMarks(), [state = state_](std::uint32_t reader) {
    if (state->pasteComing && !state->chatHasRead) {
      // The result is set once, and only after PasteComing; a reader of 0 counts as the chat.
      state->chatHasRead = reader == 0 || state->chat.Includes(reader);
    }
    return state->chatHasRead;
  });
}

}  // namespace quillo
