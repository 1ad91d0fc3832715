// One delivery through the clipboard, from the chat window noted and the user's clipboard saved
// to the paste read and the user's clipboard back. Text replies, files and pictures all go
// this way.
#pragma once

#include "delivery/clipboard_snapshot.h"
#include "delivery/delivery_in_flight.h"
#include "delivery/keys.h"
#include "delivery/paste_offer.h"
#include "ui/services.h"

namespace quillo {

inline constexpr int kDefaultPasteReadBoundMs = 2000;

// How a paste goes on once the chat has read it, and how long the chat may take to read it:
// read when the chat has read, so a choice changed during a delivery's waits holds for it.
struct PasteRules {
  SendMode sendMode = SendMode::kPasteOnly;
  int readBoundMs = kDefaultPasteReadBoundMs;
};

class ClipboardDelivery {
 public:
  // Notes the program in front (the chat), saves the user's clipboard and counts the delivery
  // as running, so that a quit meanwhile puts the user's clipboard back.
  ClipboardDelivery(const Services& services, const PasteRules& rules, DeliveriesInFlight& running);
  ClipboardDelivery(const ClipboardDelivery&) = delete;
  ClipboardDelivery& operator=(const ClipboardDelivery&) = delete;

  // The text of the clipboard as this delivery found it (the user's, unless it runs inside
  // another delivery's waits).
  std::optional<GbText> UsersText() const { return SnapshotText(snapshot_); }
  // Offers `content` for the paste. False when the clipboard stayed busy: pasting now would
  // paste (and send) what the user copied, so the user's clipboard is put back and the tip
  // says so.
  bool Offer(const ClipboardContent& content);
  // Ctrl+V; once the chat has read the paste, the send mode's key when `send`; 50 ms later the
  // user's clipboard back. The send key never comes before 30 ms after Ctrl+V. The waits run
  // window events, so deliveries can nest. False when the chat did not read the paste within
  // the bound: the user's clipboard is back, no send key was pressed, and the tip says so.
  bool Paste(bool send);

 private:
  EventLoop& loop_;
  Keyboard& keyboard_;
  Clipboard& clipboard_;
  TipBox& tips_;
  const PasteRules& rules_;
  PasteOffer offer_;
  ClipboardSnapshot snapshot_;
  DeliveryInFlight inFlight_;
};

// The pause that lets the chat program settle before the clipboard changes or Ctrl+V comes.
void SettleBeforePaste(EventLoop& loop);

}  // namespace quillo
