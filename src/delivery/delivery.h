// Chat delivery: putting entries into the chat input that has the keyboard focus, the send
// mode, batch send and the F1-F10 hotkeys. The one owner of that state and of its settings.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "delivery/clipboard_delivery.h"
#include "delivery/entry_ref.h"
#include "delivery/keys.h"
#include "phrases/phrase_library.h"
#include "ui/services.h"

namespace quillo {

inline constexpr int kHotkeyCount = 10;

// Slot i holds the id of F(i+1), or 0 when that key is not registered.
using HotkeyIds = std::array<int, kHotkeyCount>;

class Delivery {
 public:
  Delivery(const Services& services, PhraseLibrary& phrases);

  // Start-up steps, in the order the start-up sequence calls them.
  void RestoreHotkeys();
  void RestoreBatchGroup();
  // The send mode and the bound on the chat's read of a paste.
  void RestoreSendMode();
  void Wire();

  // Row `row` of group `group` as its store holds it now; nothing when the store does not
  // open or has no such row.
  std::optional<EntryRef> StoredEntryAt(int group, int row) const;
  // Delivers the entry by its kind, whoever asks for it. False only when the chat did not
  // read the paste.
  bool DeliverEntry(const EntryRef& entry);
  // Pastes a text or file entry without sending; other kinds are left alone.
  void PasteOnly(const EntryRef& entry);
  // A delivery through the clipboard that another subsystem makes (pictures).
  ClipboardDelivery StartClipboardDelivery() { return {services_, pasteRules_, running_}; }
  // Shows the refusal of the window in front in the tip box (3 seconds, 4 for the desktop)
  // and returns true when there is one.
  bool RefuseTarget(std::string_view text);

  // Releases F1-F10 and stores the choice; the hotkey box follows.
  void TurnHotkeysOff();
  // Releases F1-F10 for the other programs, keeping the choice (at exit).
  void ReleaseHotkeys();
  // A registered key was pressed: Fi delivers row i of group one, if there is one.
  void OnHotkey(int id);
  // At exit: puts back what the outermost running delivery found, which is the user's own.
  void RestoreClipboardOfInterruptedDelivery() { running_.RestoreOutermost(services_.clipboard); }

  SendMode CurrentSendMode() const { return pasteRules_.sendMode; }
  const HotkeyIds& Hotkeys() const { return hotkeyIds_; }
  // 1-3, or 0 when batch send is off.
  int BatchGroup() const { return batchGroup_; }

 private:
  // Entry kinds (entry_actions.cpp).
  bool DeliverText(const EntryRef& entry, bool send);
  bool SendFile(const EntryRef& entry, bool send);
  void OpenEntryFile(const EntryRef& entry);
  void OpenWebPage(const EntryRef& entry);
  void TypePassword(const EntryRef& entry);
  // The entry's file is gone: its group's store marks it invalid ("失效" = 1), the row shows
  // the invalid image, and the tip says `text`.
  void MarkEntryInvalid(const EntryRef& entry, std::string_view text);
  // The send mode's boxes and "Del" (delivery.cpp).
  void SetSendMode(SendMode mode);
  void OnSendModeBoxClicked(std::string_view box, std::string_view otherBox, SendMode mode);
  void ClearChatInput();
  // Batch send (batch_send.cpp): every entry of the batch group, top to bottom, inside the
  // click of the batch button, which stays hidden meanwhile.
  void RunBatchSend();
  void OnBatchBoxClicked();
  void OnBatchGroupChosen();
  void StoreBatchGroup();
  void MirrorBatchButton(int page);
  // Hotkeys (hotkeys.cpp).
  void RegisterHotkeys();
  void OnHotkeyBoxClicked();
  // Runs `handler` on the named control's event.
  void On(std::string_view control, EventKind kind, void (Delivery::*handler)());

  Services services_;
  PhraseLibrary& phrases_;
  PasteRules pasteRules_;
  DeliveriesInFlight running_;
  // F1-F10 are wanted (the hotkey box); a key another program holds keeps its slot 0.
  bool hotkeysOn_ = false;
  HotkeyIds hotkeyIds_{};
  int batchGroup_ = 0;
  bool batchRunning_ = false;
};

}  // namespace quillo
