/*
 * Handles the pointer over the three group lists. Moving over a row selects it and shows the
 * balloon beside the window. Leaving a list clears its selection unless the pointer went onto the
 * row action bar. A right press opens the row actions. HoverText reads the entry from the group's
 * store on every call, so the balloon shows what the store holds rather than what the list row
 * shows.
 */
#include "phrases/phrase_lists.h"

#include "phrases/display_text.h"
#include "phrases/entry_text.h"
#include "phrases/group_store.h"
#include "phrases/phrase_library.h"
#include "phrases/reply_filling.h"

namespace quillo {
namespace {

constexpr int kBalloonRowMiddle = 14;

}  // namespace

ControlId PhraseLibrary::Balloon() const { return services_.Control("气球提示框_文本提示"); }

void PhraseLibrary::HideBalloon() { services_.widgets.ShowBalloon(Balloon(), 0, 0, false, ""); }

void PhraseLibrary::OnHover(int number, int x, int y) {
  Widgets& widgets = services_.widgets;
  // The rows a running batch of this group selects stay selected.
  if (Group(number).selectionHeld) return;
  // The list that is hit-tested is the current group's; number only decides the hold above.
  const ControlId list = Current().list;
  if (list == kNoControl) return;
  const int row = widgets.HitTestRow(list, x, y);
  // Only a change of row goes further, so moving within one row neither redraws nor moves the
  // balloon.
  if (row == widgets.Get(list).selection) return;
  widgets.SetSelection(list, row);
  HideRowActions();
  if (row < 0) {
    HideBalloon();
    return;
  }
  const std::optional<int> bottom = RowBottomBelow(y);
  // Past kLocatedRows rows there is no bottom, so the row stays selected without a balloon.
  if (!bottom) return;

  const Rect window = services_.window.OwnWindowPlace();
  // The balloon's screen y is the row's bottom in the list, plus the window's top and the top of
  // 选择夹1, less kBalloonRowMiddle.
  const int top = *bottom + window.top + widgets.Get("选择夹1").place.top - kBalloonRowMiddle;
  const bool roomRight =
      services_.window.Screen().width - window.left - window.width >= kBalloonRoomRight;
  // When at least kBalloonRoomRight is free to the right of the window, the balloon opens at its
  // right edge; otherwise it opens at its left edge with the flag set.
  const int left = roomRight ? window.left + window.width : window.left;
  widgets.ShowBalloon(Balloon(), left, top, !roomRight,
                      HoverText(currentNumber_, row));
}

// The row action bar lies over the list: moving onto it to choose an action is no leaving.
bool PhraseLibrary::IsRowActionBar(ControlId control) const {
  const ControlId bar = services_.Control("外形框_右键");
  // The walk goes up through the parents, so a child of the bar counts too, but only while the bar
  // is visible.
  for (; control != kNoControl; control = services_.widgets.Get(control).parent) {
    if (control == bar) return services_.widgets.Get(bar).visible;
  }
  return false;
}

void PhraseLibrary::OnLeave(ControlId list, ControlId onto) {
  if (IsRowActionBar(onto)) {
    HideBalloon();
    return;
  }
  services_.widgets.SetSelection(list, -1);
  HideRowActions();
  HideBalloon();
}

// A y of 2.5 row heights gives 3 * kRowHeight, the bottom of the third row; a y of kLocatedRows *
// kRowHeight or more gives nothing.
std::optional<int> RowBottomBelow(int y) {
  for (int k = 1; k <= kLocatedRows; ++k) {
    if (kRowHeight * k > y) return kRowHeight * k;
  }
  return std::nullopt;
}

GbText PhraseLibrary::HoverText(int number, int row) const {
  if (row < 0) return GbText();
  std::optional<RecordStore> store =
      RecordStore::Open(StorePath(number), true, services_.StorePassword());
  if (!store) return GbText();
  const std::optional<PhraseEntry> entry = ReadPhraseEntry(*store, row + 1);
  if (!entry) return GbText();
  GbText text;
  // Only group one's rows can have hotkeys, named F1 for row 0 and so on.
  if (number == 1 && rowHasHotkey(row)) {
    text += "<font color=yellow>快捷键：F" + std::to_string(row + 1) + "\r\n\r\n<font color=white>";
  }
  if (entry->invalid == 1) text += "<font color=red>文件不存在\r\n\r\n<font color=white>";
  // Other kinds show their content directly; a text reply is first filled for the window now in
  // front.
  if (entry->kind != kTextReply) return text + DisplayTextOfEntry(entry->kind, entry->content);
  // What a click would send now, to the window in front.
  const GbText reply = FillReplyForFrontWindow(entry->content, services_.others, services_.loop, [this] {
    return std::optional<GbText>(services_.clipboard.ClipboardText());
  });
  return text + DisplayTextOfContent(reply);
}

void PhraseLibrary::WirePhraseLists() {
  Widgets& widgets = services_.widgets;
  for (int number = 1; number <= kGroupCount; ++number) {
    const ControlId list = Group(number).list;
    widgets.On(list, EventKind::kMouseMove, [this, number](const Event& event) {
      OnHover(number, event.x, event.y);
    });
    widgets.On(list, EventKind::kMouseLeave,
               [this, list](const Event& event) { OnLeave(list, event.value); });
    widgets.On(list, EventKind::kMouseEnter, [this](const Event&) { services_.window.KeepOwnWindowOnTop(); });
    widgets.On(list, EventKind::kButtonDown, [this](const Event& event) {
      if (event.value == 2) ShowRowActions(event.x, event.y);
    });
  }
}

}  // namespace quillo
