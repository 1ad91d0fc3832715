/*
 * Keeps each group's enabled flag and name in the library and mirrors them in the page's box and
 * edit, on the group's button and in a saved setting. SetGroup is the one path for every change:
 * it updates the group and its controls, lays out the top row and saves. RestoreGroups replays
 * saved settings through SetGroup, and SelectInitialGroup makes sure some group ends up selected.
 */
#include "phrases/group_settings.h"

#include <string>

#include "phrases/phrase_library.h"

namespace quillo {
namespace {

// Indexed by number - 1, so callers pass a group number from 1 to 3.
constexpr const char* kEnableBoxes[] = {"选择框_分组一", "选择框_分组二", "选择框_分组三"};
constexpr const char* kNameEdits[] = {"编辑框_聊一", "编辑框_聊二", "编辑框_聊三"};
constexpr char kGroupSection[] = "分组配置";
constexpr const char* kKeys[] = {"分组一", "分组二", "分组三"};
constexpr int kFirstLeft = 4;
constexpr int kGap = 2;

// Only the left changes; the rest of the place is kept.
void PlaceLeft(Widgets& widgets, ControlId id, int left) {
  Rect place = widgets.Get(id).place;
  place.left = left;
  widgets.SetPlace(id, place);
}

void SetWidth(Widgets& widgets, ControlId id, int width) {
  Rect place = widgets.Get(id).place;
  place.width = width;
  widgets.SetPlace(id, place);
}

}  // namespace

ControlId PhraseLibrary::GroupEnableBox(int number) const {
  return services_.Control(kEnableBoxes[number - 1]);
}

ControlId PhraseLibrary::GroupNameEdit(int number) const {
  return services_.Control(kNameEdits[number - 1]);
}

// A 4-byte name gives 6 * 4 + 16 = 40 pixels.
int GroupButtonWidth(std::string_view name) { return 6 * static_cast<int>(name.size()) + 16; }

// Enabled group buttons are packed in number order, then emoticons and settings. If groups one and
// three are enabled with widths 40 and 52, they sit at 4 and 46, and emoticons sits at 100. A
// disabled group leaves no gap.
void PhraseLibrary::LayoutTopRow() {
  Widgets& widgets = services_.widgets;
  int x = kFirstLeft;
  for (int number = 1; number <= kGroupCount; ++number) {
    if (!Group(number).enabled) continue;
    const ControlId button = Group(number).button;
    PlaceLeft(widgets, button, x);
    x += widgets.Get(button).place.width + kGap;
  }
  const ControlId emoticons = services_.Control("超级按钮_表情");
  const ControlId settings = services_.Control("超级按钮_设置");
  PlaceLeft(widgets, emoticons, x);
  PlaceLeft(widgets, settings, x + widgets.Get(emoticons).place.width + kGap);
  if (services_.pages.Current() == kSettingsPage) {
    PlaceLeft(widgets, services_.Control("标签_选中项"), widgets.Get(settings).place.left);
  }
}

void PhraseLibrary::ShowGroupSettings(int number) {
  const PhraseGroup& group = EditableGroup(number);
  services_.widgets.SetChecked(GroupEnableBox(number), group.enabled);
  services_.widgets.SetCaption(GroupNameEdit(number), group.name);
}

// When enabling, the width is set before LayoutTopRow, so the buttons after it are placed for the
// new width.
void PhraseLibrary::SetGroup(int number, bool enabled, const GbText& name) {
  PhraseGroup& group = EditableGroup(number);
  group.enabled = enabled;
  group.name = name;
  ShowGroupSettings(number);
  Widgets& widgets = services_.widgets;
  if (enabled) {
    SetWidth(widgets, group.button, GroupButtonWidth(name));
    LayoutTopRow();
    widgets.SetCaption(group.button, name);
    widgets.SetVisible(group.button, true);
  } else {
    widgets.SetVisible(group.button, false);
    LayoutTopRow();
  }
  // Saved as "1|name|" or "0|name|". RestoreGroups drops the closing bar and needs exactly two
  // pieces, so a name holding "|" is not restored.
  services_.SaveSetting(kGroupSection, kKeys[number - 1], (enabled ? "1|" : "0|") + name + "|");
  onEntriesChanged(number);
  // Hotkeys serve group one only; they go when it goes.
  if (!enabled && number == 1) onGroupOneDisabled();
}

void PhraseLibrary::WireGroupSettings() {
  Widgets& widgets = services_.widgets;
  for (int number = 1; number <= kGroupCount; ++number) {
    const ControlId box = GroupEnableBox(number);
    const ControlId edit = GroupNameEdit(number);
    // The user's input: the box's new mark, and the name typed so far even if the edit was
    // not left.
    widgets.On(box, EventKind::kClicked, [this, number, box, edit](const Event&) {
      SetGroup(number, services_.widgets.Get(box).checked, services_.widgets.Get(edit).caption);
    });
    widgets.On(edit, EventKind::kGotFocus, [this, edit](const Event&) {
      services_.activation.MakeActivatable();
      services_.widgets.SetFocus(edit);
    });
    // A new name counts once the edit is left; a disabled group's name waits for the box.
    widgets.On(edit, EventKind::kLostFocus, [this, number, edit](const Event&) {
      services_.activation.MakeNonActivating();
      // Passing true here would enable a disabled group, so only an enabled group takes the name
      // now.
      if (Group(number).enabled) SetGroup(number, true, services_.widgets.Get(edit).caption);
    });
  }
}

// Each readable setting is applied and saved again. A group with no readable setting keeps its
// current state. RestoreFollowing runs after all three groups.
void PhraseLibrary::RestoreGroups() {
  for (int number = 1; number <= kGroupCount; ++number) {
    std::vector<GbText> pieces = SplitAtAscii(services_.settings.ReadSetting(kGroupSection, kKeys[number - 1]), '|');
    if (!pieces.empty() && pieces.back().empty()) pieces.pop_back();  // the closing bar
    if (pieces.size() != 2) continue;  // unreadable, e.g. a name holding "|"
    SetGroup(number, pieces[0] == "1", pieces[1]);
  }
  RestoreFollowing();
}

// If no group is enabled, group one is enabled under its own name, or under the first initial name
// when its name is empty, and then selected.
void PhraseLibrary::SelectInitialGroup() {
  for (int number = 1; number <= kGroupCount; ++number) {
    if (Group(number).enabled) {
      SelectGroup(number);
      return;
    }
  }
  const GbText& name = Group(1).name;
  SetGroup(1, true, name.empty() ? GbText(kInitialGroupNames[0]) : name);
  SelectGroup(1);
}

}  // namespace quillo
