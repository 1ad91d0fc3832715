// Delivering one phrase entry by its kind: text through the clipboard, files, links and
// passwords. DeliverEntry and the paste-only button choose the kind and check the target.
#pragma once

#include <optional>

#include "core/text.h"
#include "delivery/clipboard_snapshot.h"
#include "delivery/paste_offer.h"
#include "phrases/group_store.h"

namespace quillo {

class Delivery;

// An entry a delivery is asked for, whoever asks (a row click, a hotkey, a batch): its group,
// its row (record row + 1 of the group's store), and what the store holds there.
struct EntryRef {
  int group = 0;
  int row = -1;
  PhraseEntry stored;
};

// The tail of every clipboard delivery, once `offer` holds the content: 30 ms, Ctrl+V, the send
// mode's key when `send` once the chat has read the paste (30 ms after Ctrl+V when it read by
// then), then the user's clipboard back 50 ms later. The waits run window events, so
// deliveries can nest. False when the chat did not read the paste within the bound: the
// user's clipboard is back, no send key was pressed, and the tip says so.
bool PasteAndSend(Delivery& delivery, const ClipboardSnapshot& snapshot, PasteOffer& offer,
                  bool send);
// PasteAndSend without the settling wait before Ctrl+V, for content the clipboard holds
// already (pictures).
bool PasteNowAndSend(Delivery& delivery, const ClipboardSnapshot& snapshot, PasteOffer& offer);

// Each false only when the chat did not read the paste (PasteAndSend).
bool DeliverText(Delivery& delivery, const EntryRef& entry, bool send);
bool SendFile(Delivery& delivery, const EntryRef& entry, bool send);
void OpenEntryFile(Delivery& delivery, const EntryRef& entry);
void OpenWebPage(Delivery& delivery, const EntryRef& entry);
// Types the password as characters; no send key follows and the clipboard is not used.
void TypePassword(Delivery& delivery, const EntryRef& entry);

// The entry's file is gone: its group's store marks it invalid ("失效" = 1), the row shows
// the invalid image, and the tip says `text`.
void MarkEntryInvalid(Delivery& delivery, const EntryRef& entry, std::string_view text);

}  // namespace quillo
