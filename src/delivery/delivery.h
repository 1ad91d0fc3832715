// Chat delivery: putting entries into the chat input that has the keyboard focus, the send
// mode, batch send and the F1-F10 hotkeys. The one owner of that state and of its settings.
#pragma once

#include <array>
#include <vector>

#include "phrases/phrase_library.h"
#include "ui/shared.h"

namespace quillo {

struct ClipboardSnapshot;

inline constexpr int kHotkeyCount = 10;
inline constexpr int kFirstHotkeyVirtualKey = 112;  // F1
inline constexpr int kDefaultPasteReadBoundMs = 2000;

// Slot i holds the id of F(i+1), or 0 when that key is not registered.
using HotkeyIds = std::array<int, kHotkeyCount>;

class Delivery : public Shared {
 public:
  Delivery(const Shared& shared, PhraseLibrary& phrases);

  // Start-up steps, in the order the start-up sequence calls them.
  void RestoreHotkeys();
  void RestoreBatchGroup();
  // The send mode and the bound on the chat's read of a paste.
  void RestoreSendMode();
  void Wire();

  // Releases F1-F10 and stores the choice; the hotkey box follows.
  void TurnHotkeysOff();
  // Releases F1-F10 for the other programs, keeping the choice (at exit).
  void ReleaseHotkeys();
  // A registered key was pressed: Fi delivers row i of group one, if there is one.
  void OnHotkey(int id);
  // At exit: puts back what the outermost running delivery found, which is the user's own.
  void RestoreClipboardOfInterruptedDelivery();

  int SendMode() const { return sendMode; }
  const HotkeyIds& Hotkeys() const { return hotkeyIds; }
  int BatchGroup() const { return batchGroup; }

  PhraseLibrary& phrases;
  // 0 paste only, 1 paste then Enter, 2 paste then Ctrl+Enter.
  int sendMode = 0;
  // How long after Ctrl+V the chat may take to read the paste (a setting, read with the send
  // mode); past it the user's clipboard goes back and nothing is sent.
  int pasteReadBoundMs = kDefaultPasteReadBoundMs;
  // F1-F10 are wanted (the hotkey box); a key another program holds keeps its slot 0.
  bool hotkeysOn = false;
  HotkeyIds hotkeyIds{};
  // 1-3, or 0 when batch send is off.
  int batchGroup = 0;
  bool batchRunning = false;
  // The clipboard snapshots of the deliveries running now, outermost first.
  std::vector<const ClipboardSnapshot*> deliveriesInFlight;
};

}  // namespace quillo
