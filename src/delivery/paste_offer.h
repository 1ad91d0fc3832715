// A delivery's content on the clipboard as promises, so the delivery knows when the chat program
// has read its paste: the system asks this program for a promised format when a program first
// reads it, and says which program asks.
#pragma once

#include <cstdint>
#include <memory>

#include "core/ports/clipboard.h"
#include "core/ports/other_windows.h"
#include "delivery/chat_readers.h"

namespace quillo {

class PasteOffer {
 public:
  // Notes the program in front now, at the start of the delivery: its read is the chat's.
  PasteOffer(Clipboard& clipboard, OtherWindows& others);

  // Empties the clipboard and offers `content` as promises, with the delivery marks written at
  // once (they must be there before a clipboard manager looks). False when the clipboard stays
  // busy or a format was not placed.
  bool Offer(const ClipboardContent& content);
  // Called just before Ctrl+V: from now on the chat's read is its paste.
  void PasteComing() { state_->pasteComing = true; }
  // True once the chat asked for the offered content after Ctrl+V: a program of the window in
  // front at the start (ChatReaders), or a program that opened the clipboard without a window,
  // which cannot be told and pastes that way in some chat programs. Until then every other read
  // goes without, so the promise stands for the paste: another program's (a clipboard manager
  // that ignores the marks), and the chat's own before Ctrl+V (a chat that looks at every
  // copy). This program's own reads (a delivery nested in this one saves the clipboard)
  // redeem nothing.
  bool ChatHasRead() const { return state_->chatHasRead; }

 private:
  // Shared with the clipboard's read handler, which may outlive the delivery when the user's
  // clipboard could not be put back.
  struct State {
    explicit State(ChatReaders readers) : chat(std::move(readers)) {}
    ChatReaders chat;
    bool pasteComing = false;
    bool chatHasRead = false;
  };
  Clipboard& clipboard_;
  std::shared_ptr<State> state_;
};

}  // namespace quillo
