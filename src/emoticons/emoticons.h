// The emoticon page: 42 built-in pictures and the twelve slots of the user's own, sending a
// picture into the chat input, the edit mode that adds and empties slots, and the pictures'
// growth under the pointer. The one owner of the edit mode and of which slots are filled.
#pragma once

#include <array>

#include "delivery/delivery.h"
#include "emoticons/custom_emoticons.h"
#include "placement/placement.h"
#include "ui/services.h"

namespace quillo {

inline constexpr int kBuiltInEmoticonCount = 42;
inline constexpr int kFirstEditButtonTag = 351;    // slot s has the edit button with tag 350 + s

// Where picture n lives on the page when the pointer is not over it.
Rect EmoticonHomePlace(int number);

class Emoticons {
 public:
  Emoticons(const Services& services, Placement& placement, Delivery& delivery);

  // A start-up step, and again after a restore: creates the emoticon store with its twelve
  // empty slots when it is missing; otherwise shows each filled slot's picture and writes its
  // temporary copy. Every other slot is shown empty.
  void LoadCustomEmoticons();
  // Connects the pictures, the edit buttons and the pointer events to the operations below.
  void Wire();

  // Puts picture n into the chat input that has the focus and, by the send mode, sends it.
  void SendEmoticon(int number);

  // The right click on slot `slot`: leaves edit mode, then lets the user choose a picture.
  void PickPictureForSlot(int slot);
  // Edit button `slot`: "×" empties the slot, "＋" lets the user choose a picture for it.
  void OnEditButton(int slot);
  // Edit mode shows the slots' add/delete buttons; every page change ends it.
  bool InEditMode() const { return editMode_; }
  void ToggleEditMode();
  void LeaveEditMode();
  bool SlotFilled(int slot) const;

  // The pointer came over picture n: it grows by 2 pixels on each side and plays; leaving
  // puts it back at its place, still.
  void Enlarge(int number);
  void ShrinkBack(int number);

 private:
  ControlId Picture(int number) const;
  ControlId EditButton(int slot) const;
  void ShowEditButtonLook(int slot);
  // The slot's state and its picture box change together; an empty picture empties it.
  void ShowSlot(int slot, std::string picture);
  // Chooses a file with the dialog and, when one is chosen, puts it into the slot; true when
  // the slot took it.
  bool ChooseAndPut(int slot);
  bool PutFileIntoSlot(int slot, const GbText& path);
  void EmptySlot(int slot);

  // The 42 built-in pictures are put into their boxes when the page is first shown, so
  // start-up and the phrase pages never pay for decoding them.
  void ShowBuiltInEmoticons();

  Services services_;
  Placement& placement_;
  Delivery& delivery_;
  std::array<bool, kCustomSlotCount> slotFilled_{};
  bool editMode_ = false;
  bool builtInsShown_ = false;
  int enlarged_ = 0;  // the picture under the pointer, or 0
};

}  // namespace quillo
