// The emoticon page: 42 built-in pictures and the twelve slots of the user's own, sending a
// picture into the chat input, the edit mode that adds and empties slots, and the pictures'
// growth under the pointer. The one owner of the edit mode and of which slots are filled.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "delivery/delivery.h"
#include "placement/placement.h"
#include "ui/services.h"

namespace quillo {

inline constexpr int kBuiltInEmoticonCount = 42;
inline constexpr int kCustomSlotCount = 12;
inline constexpr int kFirstCustomPictureTag = 43;  // slot s is the picture box with tag 42 + s
inline constexpr int kFirstEditButtonTag = 351;    // slot s has the edit button with tag 350 + s

// A user's picture larger than this is refused: chat programs do not take much larger
// pictures, and every slot is held in memory and in the emoticon store.
inline constexpr std::size_t kCustomPictureMaxBytes = 5 * 1024 * 1024;
// Wider or taller pictures are refused: a small file can unpack to a huge bitmap.
inline constexpr int kCustomPictureMaxSide = 4096;

// The open-file dialog's filter for a slot's picture.
inline constexpr char kPictureFilter[] =
    "图片文件（JPG、PNG、BMP、GIF)|*.jpg;*.png;*.bmp;*.gif|JPG格式图片（JPG）|*.jpg|"
    "PNG格式图片（PNG)|*.png|BMP格式图片（BMP)|*.BMP|GIF动画格式（GIF）|*.gif";

// Emoticon n is picture box n; its name is "Quillo" and n in two digits.
std::string EmoticonName(int number);

// The copy of slot `slot`'s picture in the temporary folder, from which it is sent.
GbText CustomEmoticonTempPath(Desktop& desktop, int slot, std::string_view format);

// The extension of the file a picture came from, letter case kept, as the store keeps it:
// the text after the last "." of the file name (not of a folder), at most 10 bytes.
GbText PictureFormatOf(const GbText& path);

// Why a file cannot fill a slot, in the words the user is shown; empty when it can.
GbText CustomPictureProblem(std::string_view bytes);

// Where picture n lives on the page when the pointer is not over it.
Rect EmoticonHomePlace(int number);

class Emoticons : public Services {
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
  void Restore(int number);

  Placement& placement;
  Delivery& delivery;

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

  std::array<bool, kCustomSlotCount> slotFilled_{};
  bool editMode_ = false;
  bool builtInsShown_ = false;
  int enlarged_ = 0;  // the picture under the pointer, or 0
};

}  // namespace quillo
