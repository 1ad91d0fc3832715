// Delivering one phrase entry by its kind: text through the clipboard, files, links and
// passwords. DeliverEntry and the paste-only button choose the kind and check the target.
#pragma once

#include <string_view>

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

// Each false only when the chat did not read the paste (ClipboardDelivery::Paste).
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
