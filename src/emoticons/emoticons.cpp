/*
 * Wires the emoticon page and runs its edit mode. Each of the 54 picture boxes, found by tag,
 * sends its picture on one click value and, for a custom slot, opens the picture chooser on the
 * other; pointer enter and leave grow and shrink it. Turning edit mode on pauses the placement
 * timers and turning it off resumes them, so the two stay paired through the editMode_ flag. Any
 * page change ends edit mode and shrinks an enlarged picture, and the built-in pictures are
 * decoded on the first showing of the emoticon page.
 */
#include "emoticons/emoticons.h"

#include <utility>

namespace quillo {
namespace {

constexpr char kEditModeButton[] = "超级按钮_自定义图片删除";
constexpr char kNormalCaption[] = "编 辑";
constexpr char kEditingCaption[] = "完 成";

}  // namespace

Emoticons::Emoticons(const Services& services, Placement& placement, Delivery& delivery)
    : services_(services), placement_(placement), delivery_(delivery) {
  services_.pages.OnShown([this](int page) {
    LeaveEditMode();
    if (page == kEmoticonPage) ShowBuiltInEmoticons();
    // A page that goes away takes the pointer off its pictures.
    if (enlarged_ != 0) ShrinkBack(enlarged_);
  });
}

ControlId Emoticons::Picture(int number) const { return services_.widgets.FindByTag(number); }
ControlId Emoticons::EditButton(int slot) const { return services_.widgets.FindByTag(kFirstEditButtonTag - 1 + slot); }

void Emoticons::ShowBuiltInEmoticons() {
  // std::exchange sets the flag and returns its old value, so only the first call decodes the 42
  // pictures.
  if (std::exchange(builtInsShown_, true)) return;
  for (int number = 1; number <= kBuiltInEmoticonCount; ++number) {
    services_.widgets.SetPicture(Picture(number), services_.pictures.BuiltInEmoticon(number));
  }
}

void Emoticons::Wire() {
  // Tags 1 to 54: the 42 built-ins, then the 12 slots.
  for (int number = 1; number <= kFirstCustomPictureTag - 1 + kCustomSlotCount; ++number) {
    const ControlId picture = Picture(number);
    services_.widgets.On(picture, EventKind::kButtonUp, [this, number](const Event& event) {
      if (event.value == 1) {
        // An empty slot ignores the click, before even the target test.
        if (number < kFirstCustomPictureTag || SlotFilled(number - kFirstCustomPictureTag + 1)) {
          SendEmoticon(number);
        }
      } else if (event.value == 2 && number >= kFirstCustomPictureTag) {
        PickPictureForSlot(number - kFirstCustomPictureTag + 1);
      }
    });
    services_.widgets.On(picture, EventKind::kMouseEnter, [this, number](const Event&) { Enlarge(number); });
    services_.widgets.On(picture, EventKind::kMouseLeave, [this, number](const Event&) { ShrinkBack(number); });
  }
  for (int slot = 1; slot <= kCustomSlotCount; ++slot) {
    services_.widgets.On(EditButton(slot), EventKind::kClicked, [this, slot](const Event&) { OnEditButton(slot); });
  }
  services_.widgets.On(services_.Control(kEditModeButton), EventKind::kClicked, [this](const Event&) { ToggleEditMode(); });
}

void Emoticons::ToggleEditMode() {
  if (editMode_) {
    LeaveEditMode();
    return;
  }
  editMode_ = true;
  // Paused once per entry; LeaveEditMode returns early when edit mode is off, so each resume
  // follows a pause made here.
  placement_.PausePlacementTimers();
  for (int slot = 1; slot <= kCustomSlotCount; ++slot) {
    ShowEditButtonLook(slot);
    services_.widgets.SetVisible(EditButton(slot), true);
  }
  services_.widgets.SetCaption(services_.Control(kEditModeButton), kEditingCaption);
}

void Emoticons::LeaveEditMode() {
  if (!editMode_) return;
  editMode_ = false;
  placement_.ResumePlacementTimers();
  for (int slot = 1; slot <= kCustomSlotCount; ++slot) services_.widgets.SetVisible(EditButton(slot), false);
  services_.widgets.SetCaption(services_.Control(kEditModeButton), kNormalCaption);
}

}  // namespace quillo
