// An entry a delivery is asked for, whoever asks: a row click, a hotkey, a batch.
#pragma once

#include "phrases/group_store.h"

namespace quillo {

// Its group (1-3), its row (record row + 1 of the group's store), and what the store holds
// there.
struct EntryRef {
  int group = 0;
  int row = -1;
  PhraseEntry stored;
};

}  // namespace quillo
