#include "phrases/group_settings.h"

#include <string>

#include "phrases/phrase_library.h"

namespace quillo {
namespace {

constexpr const char* kEnableBoxes[] = {"选择框_分组一", "选择框_分组二", "选择框_分组三"};
constexpr const char* kNameEdits[] = {"编辑框_聊一", "编辑框_聊二", "编辑框_聊三"};
constexpr char kGroupSection[] = "分组配置";
constexpr const char* kKeys[] = {"分组一", "分组二", "分组三"};
constexpr int kFirstLeft = 4;
constexpr int kGap = 2;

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

void StoreGroup(PhraseLibrary& phrases, int number, bool enabled) {
  const GbText& name = phrases.widgets.Get(GroupNameEdit(phrases, number)).caption;
  phrases.Store(kGroupSection, kKeys[number - 1], (enabled ? "1|" : "0|") + name + "|");
}

}  // namespace

ControlId GroupEnableBox(const PhraseLibrary& phrases, int number) {
  return phrases.Control(kEnableBoxes[number - 1]);
}

ControlId GroupNameEdit(const PhraseLibrary& phrases, int number) {
  return phrases.Control(kNameEdits[number - 1]);
}

int GroupButtonWidth(std::string_view name) { return 6 * static_cast<int>(name.size()) + 16; }

void LayoutTopRow(PhraseLibrary& phrases) {
  Widgets& widgets = phrases.widgets;
  int x = kFirstLeft;
  for (int number = 1; number <= kGroupCount; ++number) {
    if (!widgets.Get(GroupEnableBox(phrases, number)).checked) continue;
    const ControlId button = phrases.Group(number).button;
    PlaceLeft(widgets, button, x);
    x += widgets.Get(button).place.width + kGap;
  }
  const ControlId emoticons = phrases.Control("超级按钮_表情");
  const ControlId settings = phrases.Control("超级按钮_设置");
  PlaceLeft(widgets, emoticons, x);
  PlaceLeft(widgets, settings, x + widgets.Get(emoticons).place.width + kGap);
  if (phrases.pages.Current() == kSettingsPage) {
    PlaceLeft(widgets, phrases.Control("标签_选中项"), widgets.Get(settings).place.left);
  }
}

void OnGroupEnableClicked(PhraseLibrary& phrases, int number) {
  Widgets& widgets = phrases.widgets;
  const ControlId button = phrases.Group(number).button;
  if (widgets.Get(GroupEnableBox(phrases, number)).checked) {
    const GbText name = widgets.Get(GroupNameEdit(phrases, number)).caption;
    SetWidth(widgets, button, GroupButtonWidth(name));
    LayoutTopRow(phrases);
    widgets.SetCaption(button, name);
    widgets.SetVisible(button, true);
    StoreGroup(phrases, number, true);
    return;
  }
  widgets.SetVisible(button, false);
  LayoutTopRow(phrases);
  StoreGroup(phrases, number, false);
  // Hotkeys serve group one only; they go when it goes.
  if (number == 1) phrases.onGroupOneDisabled();
}

void WireGroupSettings(PhraseLibrary& phrases) {
  for (int number = 1; number <= kGroupCount; ++number) {
    phrases.widgets.On(GroupEnableBox(phrases, number), EventKind::kClicked,
                   [&phrases, number](const Event&) { OnGroupEnableClicked(phrases, number); });
    const ControlId edit = GroupNameEdit(phrases, number);
    phrases.widgets.On(edit, EventKind::kGotFocus, [&phrases, edit](const Event&) {
      phrases.activation.MakeActivatable();
      phrases.widgets.SetFocus(edit);
    });
    phrases.widgets.On(edit, EventKind::kLostFocus, [&phrases, number](const Event&) {
      phrases.activation.MakeNonActivating();
      if (phrases.widgets.Get(GroupEnableBox(phrases, number)).checked) OnGroupEnableClicked(phrases, number);
    });
  }
}

void PhraseLibrary::RestoreGroups() {
  for (int number = 1; number <= kGroupCount; ++number) {
    std::vector<GbText> pieces = SplitAtAscii(settings.ReadSetting(kGroupSection, kKeys[number - 1]), '|');
    if (!pieces.empty() && pieces.back().empty()) pieces.pop_back();  // the closing bar
    if (pieces.size() != 2) continue;  // unreadable, e.g. a name holding "|"
    if (pieces[0] == "1") widgets.SetChecked(GroupEnableBox(*this, number), true);
    widgets.SetCaption(GroupNameEdit(*this, number), pieces[1]);
    OnGroupEnableClicked(*this, number);
  }
}

void PhraseLibrary::SelectInitialGroup() {
  for (int number = 1; number <= kGroupCount; ++number) {
    if (widgets.Get(GroupEnableBox(*this, number)).checked) {
      SelectGroup(number);
      return;
    }
  }
  const ControlId firstName = GroupNameEdit(*this, 1);
  if (widgets.Get(firstName).caption.empty()) widgets.SetCaption(firstName, "聊 天");
  widgets.SetChecked(GroupEnableBox(*this, 1), true);
  OnGroupEnableClicked(*this, 1);
  SelectGroup(1);
}

}  // namespace quillo
